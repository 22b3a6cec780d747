#pragma once

#include "dsp/vbap/Direction.h"
#include "dsp/vbap/LoudspeakerSetup.h"

#include <cstdint>
#include <vector>

namespace fenvox::kdsp::vbap
{
/** Pans one direction over a loudspeaker setup. */
class IAlgorithm
{
public:
    virtual ~IAlgorithm() = default;

    virtual std::vector<VbapGain> calculateGains (const Direction& direction) const = 0;
};

/** Picks the pair or triplet with the largest smallest gain among those with the fewest clearly
    negative gains (below -0.01); among equally good matrices the first one wins.

    The loudspeaker count n is that of the first matrix. A matrix with another count, or whose
    inverse holds fewer than n x n values, cannot be evaluated and is passed over. When no matrix
    qualifies the result is n entries of index 0, gain 0. */
class Algorithm final : public IAlgorithm
{
public:
    /** The setup must outlive the algorithm. Throws std::runtime_error when it is empty and
        std::out_of_range when its first matrix has neither 2 nor 3 loudspeakers. */
    explicit Algorithm (const LoudspeakerSetup& setup);

    std::vector<VbapGain> calculateGains (const Direction& direction) const override;

private:
    const LoudspeakerSetup& setup;
    std::uint64_t loudspeakerCount;
};
} // namespace fenvox::kdsp::vbap

#pragma once

#include "dsp/vbap/LoudspeakerSetup.h"

#include <vector>

namespace fenvox::kdsp::vbap
{
/** Adds a list of gains, normalised to unit energy, into a loudspeaker gain array. */
class IGainAccumulator
{
public:
    virtual ~IGainAccumulator() = default;

    virtual void accumulate (std::vector<VbapGain> gains, std::vector<float>& out) const = 0;
};

/** out[index] += gain / sqrt (sum of squared gains). An empty list, or one whose gains are all 0,
    changes nothing; entries whose index lies beyond out are left out (they still count in the
    norm). */
class GainAccumulator final : public IGainAccumulator
{
public:
    void accumulate (std::vector<VbapGain> gains, std::vector<float>& out) const override;
};
} // namespace fenvox::kdsp::vbap

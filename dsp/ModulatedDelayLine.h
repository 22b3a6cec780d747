#pragma once

#include "dsp/ChannelView.h"

#include <cstdint>
#include <vector>

namespace fenvox::kdsp
{
/** A delay line whose delay may change every sample. Fractional delays round up to the next whole
    sample; there is no interpolation. The ring is allocated at construction only. */
class ModulatedDelayLine
{
public:
    /** A ring of maxDelaySamples + 1 zeros. */
    explicit ModulatedDelayLine (std::uint64_t maxDelaySamples);

    /** Replaces each sample of block by the input delayed by delays[i] samples (0 returns the
        sample just written). Delays outside [0, max delay] are clamped to it, NaN counts as 0.
        Processes the samples both views have, i.e. the smaller count. */
    void process (kutil::ChannelView block, kutil::ChannelView delays) noexcept;

    std::uint64_t getMaxDelay() const noexcept { return ring.size() - 1; }

private:
    std::vector<float> ring;
    std::uint64_t writeIndex = 0;
};
} // namespace fenvox::kdsp

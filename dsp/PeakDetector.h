#pragma once

#include "dsp/IChannelProcessor.h"

#include <cstdint>

namespace fenvox::kdsp
{
/** Holds the largest magnitude seen for a window of samples: a peak is held for window - 1 further
    samples and then replaced by the current magnitude, even when that is smaller. The block is
    only read. */
class PeakDetector final : public IChannelProcessor
{
public:
    explicit PeakDetector (std::uint64_t windowSamples) noexcept;

    void process (kutil::ChannelView block) noexcept override;

    /** The held peak as a linear magnitude. */
    float getPeak() const noexcept { return peak; }

private:
    float peak = 0.0f;
    std::uint64_t window;
    std::uint64_t counter = 0;
};
} // namespace fenvox::kdsp

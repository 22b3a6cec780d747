#pragma once

#include "dsp/IChannelProcessor.h"

#include <cstdint>

namespace fenvox::kdsp
{
/** The RMS of consecutive, non-overlapping windows of samples. Only complete windows are
    reported; the block is only read. */
class RmsDetector final : public IChannelProcessor
{
public:
    explicit RmsDetector (std::uint64_t windowSamples) noexcept;

    void process (kutil::ChannelView block) noexcept override;

    /** The RMS of the last complete window (linear), 0 before the first one. */
    float getRms() const noexcept { return rms; }

private:
    std::uint64_t window;
    std::uint64_t counter = 0;
    float sumOfSquares = 0.0f;
    float rms = 0.0f;
};
} // namespace fenvox::kdsp

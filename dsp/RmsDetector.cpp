/*
 * Sums squares across process calls and publishes a new RMS only when a window fills, so a window
 * may span several blocks.
 */
#include "dsp/RmsDetector.h"

#include <cmath>

namespace fenvox::kdsp
{
RmsDetector::RmsDetector (std::uint64_t windowSamples) noexcept : window (windowSamples) {}

void RmsDetector::process (kutil::ChannelView block) noexcept
{
    if (block.data == nullptr)
        return;
    for (std::uint64_t i = 0; i < block.count; ++i)
    {
        sumOfSquares += std::pow (block.data[i], 2.0f);
        ++counter;
        if (counter == window)
        {
            // For a window of 2 holding 3 and 4 this gives sqrt (25 / 2), about 3.54.
            rms = std::sqrt (sumOfSquares / static_cast<float> (window));
            counter = 0;
            sumOfSquares = 0.0f;
        }
    }
}
} // namespace fenvox::kdsp

/*
 * Keeps a decaying-by-replacement peak of sample magnitudes, with the peak and its age carried
 * from one process call to the next.
 */
#include "dsp/PeakDetector.h"

#include <cmath>

namespace fenvox::kdsp
{
PeakDetector::PeakDetector (std::uint64_t windowSamples) noexcept : window (windowSamples) {}

void PeakDetector::process (kutil::ChannelView block) noexcept
{
    if (block.data == nullptr)
        return;
    for (std::uint64_t i = 0; i < block.count; ++i)
    {
        const float magnitude = std::fabs (block.data[i]);
        ++counter;
        if (counter >= window || magnitude > peak)
        {
            peak = magnitude;
            // The sample that sets the peak counts as the first of its own window.
            counter = 1;
        }
    }
}
} // namespace fenvox::kdsp

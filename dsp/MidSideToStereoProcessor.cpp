/*
 * Turns mid and side into their sum and difference, working from copies in a buffer allocated at
 * construction.
 */
#include "dsp/MidSideToStereoProcessor.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace fenvox::kdsp
{
MidSideToStereoProcessor::MidSideToStereoProcessor (std::uint64_t sampleCount) : work (2, { sampleCount, 0 }) {}

void MidSideToStereoProcessor::process (kutil::AudioBuffer<float>& buffer)
{
    // Checked before any channel is fetched, since channel 1 is read below.
    if (buffer.getNumChannels() != 2)
        throw std::runtime_error ("MidSideToStereoProcessor: channel count must be exactly 2");

    const auto count = std::min (buffer.getNumSamples(), work.getNumSamples());
    float* const mid = buffer.getChannel (0);
    float* const side = buffer.getChannel (1);
    if (count == 0 || mid == nullptr || side == nullptr)
        return;

    float* const midCopy = work.getChannel (0);
    float* const sideCopy = work.getChannel (1);
    // The copy lets the two channels alias each other (or overlap) without corrupting the result.
    std::memcpy (midCopy, mid, count * sizeof (float));
    // Both inputs must be saved before the first output is written, because mid[i] already holds
    // the left sample when the difference is taken. M = 0.5 and S = 0.25 give 0.75 and 0.25.
    std::memcpy (sideCopy, side, count * sizeof (float));
    for (std::uint64_t i = 0; i < count; ++i)
    {
        mid[i] = midCopy[i] + sideCopy[i];
        side[i] = midCopy[i] - sideCopy[i];
    }
}
} // namespace fenvox::kdsp

/*
 * Converts a whole buffer in a single libsoxr call; equal rates and empty buffers return before
 * the library is reached.
 */
#include "tools/offline-host/Resampler.h"

#include "tools/offline-host/HostError.h"

#include <soxr.h>

#include <cmath>
#include <string>
#include <vector>

namespace fenvox::offlinehost
{
juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& input, double fromRate, double toRate)
{
    if (fromRate == toRate)
        return input;

    const auto channels = (unsigned) input.getNumChannels();
    const auto inLength = (size_t) input.getNumSamples();
    // Rounded up to keep the last partial step: 1000 samples from 44100 to 48000 Hz make 1088.4,
    // so 1089.
    const auto outLength = (size_t) std::ceil ((double) inLength * toRate / fromRate);
    juce::AudioBuffer<float> output ((int) channels, (int) outLength);
    // libsoxr may deliver fewer samples than there is room for; clearing first leaves silence in
    // the rest.
    output.clear();
    if (channels == 0 || inLength == 0)
        return output;

    std::vector<const float*> in (channels);
    std::vector<float*> out (channels);
    for (unsigned c = 0; c < channels; ++c)
    {
        in[c] = input.getReadPointer ((int) c);
        out[c] = output.getWritePointer ((int) c);
    }

    // The _S types mean split channels, one pointer for each, which matches how juce::AudioBuffer
    // stores them.
    const auto io = soxr_io_spec (SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const auto quality = soxr_quality_spec (SOXR_VHQ, SOXR_LINEAR_PHASE);
    size_t used = 0, made = 0;
    if (const auto error = soxr_oneshot (fromRate, toRate, channels, in.data(), inLength, &used, out.data(), outLength,
                                         &made, &io, &quality, nullptr))
        throw HostError ("cannot resample from " + std::to_string (fromRate) + " to " + std::to_string (toRate)
                         + " Hz: " + error);
    return output;
}
} // namespace fenvox::offlinehost

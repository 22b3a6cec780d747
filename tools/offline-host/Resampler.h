#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace fenvox::offlinehost
{
/** Sample-rate conversion with libsoxr at its very-high quality (28-bit precision, linear phase):
    content above the new Nyquist frequency is filtered out, not folded back, and the result is
    aligned in time with the input. The output holds ceil(length x toRate / fromRate) samples per
    channel. Throws HostError when libsoxr refuses the rates. */
juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& input, double fromRate, double toRate);
} // namespace fenvox::offlinehost

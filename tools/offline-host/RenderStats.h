#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace fenvox::offlinehost
{
/** What the host reports of a rendered output. Levels are dBFS over all channels, with a floor of
    -150 dB. The tail is the time from the input's last sound (its last sample within 60 dB of its
    own peak) to the output's last sample within 60 dB of the output's peak; 0 when the output is
    silent or ends first. */
struct RenderStats
{
    double peakDb = -150.0;
    double rmsDb = -150.0;
    double tailSeconds = 0.0;
};

RenderStats measureRender (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input, double sampleRate);
} // namespace fenvox::offlinehost

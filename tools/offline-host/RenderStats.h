#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace fenvox::offlinehost
{
/** What the host reports of a rendered output. Levels are dBFS over all channels and over the
    finite samples only, with a floor of -150 dB; NaN and infinite samples are counted apart, so a
    broken render never passes for a quiet one. The tail is the time from the input's last sound
    (its last sample within 60 dB of its own peak) to the output's last sample within 60 dB of the
    output's peak; 0 when the output is silent or ends first. */
struct RenderStats
{
    double peakDb = -150.0;
    double rmsDb = -150.0;
    double tailSeconds = 0.0;
    std::int64_t nonFiniteSamples = 0;
};

RenderStats
measureRender (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input, double sampleRate);

/** Sets every NaN or infinite sample to 0 and returns how many there were. */
std::int64_t zeroNonFinite (juce::AudioBuffer<float>& buffer);
} // namespace fenvox::offlinehost

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace fenvox::offlinehost
{
/** What the host reports of a rendered output. Levels are dBFS over all channels and over the
    finite samples only, with a floor of -150 dB; NaN and infinite samples are counted apart, so a
    broken render never passes for a quiet one.

    The tail is how long the output rings on after the input has ended, down to -60 dB, on the
    short-term level (the energy of all channels over `levelWindowSeconds`), so that neither one
    loud transient nor one stray sample sets it: from the input's last sound (the end of its last
    window within 60 dB of its loudest) to the end of the output's last window within 60 dB of
    the loudest the output gets after that point. So the input's own fade-out is not counted and
    a pre-delayed reverb is. 0 when the output is silent after the input; `ringsToEnd` when the
    output is still within those 60 dB where it stops, so the tail is longer than the figure. */
struct RenderStats
{
    static constexpr double levelWindowSeconds = 0.010;

    double peakDb = -150.0;
    double rmsDb = -150.0;
    double tailSeconds = 0.0;
    bool ringsToEnd = false;
    std::int64_t nonFiniteSamples = 0;
};

RenderStats
measureRender (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input, double sampleRate);

/** Sets every NaN or infinite sample to 0 and returns how many there were. */
std::int64_t zeroNonFinite (juce::AudioBuffer<float>& buffer);
} // namespace fenvox::offlinehost

/*
 * Measures how loud a render is and how long it sounds on after its input, and can silence
 * unusable samples in place. measureRender() sums the squares and counts bad samples in one pass,
 * then takes the peak from peakOf(), which lastSound() needs to find where the sound ends. Both
 * buffers must have the given sample rate, because the tail is a difference of sample positions.
 */
#include "tools/offline-host/RenderStats.h"

#include <cmath>

namespace fenvox::offlinehost
{
namespace
{
    // Zero is handled apart because its logarithm is minus infinity. A gain of 0.5 gives about
    // -6.02; 1e-9 would give -180 and is raised to -150.
    double toDb (double gain)
    {
        return gain > 0.0 ? juce::jmax (-150.0, 20.0 * std::log10 (gain)) : -150.0;
    }

    double finiteMagnitude (float sample)
    {
        return std::isfinite (sample) ? std::abs ((double) sample) : 0.0;
    }

    double peakOf (const juce::AudioBuffer<float>& buffer)
    {
        double peak = 0.0;
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                peak = juce::jmax (peak, finiteMagnitude (buffer.getSample (channel, i)));
        return peak;
    }

    // The index of the last sample within 60 dB of the peak, or -1 for silence.
    int lastSound (const juce::AudioBuffer<float>& buffer, double peak)
    {
        if (peak <= 0.0)
            return -1;
        // 60 dB is a factor of 1000 in amplitude: a peak of 0.5 gives a threshold of 0.0005.
        const double threshold = peak * 0.001;
        for (int i = buffer.getNumSamples() - 1; i >= 0; --i)
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                if (finiteMagnitude (buffer.getSample (channel, i)) > threshold)
                    return i;
        return -1;
    }
} // namespace

RenderStats
measureRender (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input, double sampleRate)
{
    RenderStats stats;
    const int length = output.getNumSamples();
    if (length == 0 || output.getNumChannels() == 0)
        return stats;

    double sumOfSquares = 0.0;
    for (int channel = 0; channel < output.getNumChannels(); ++channel)
        for (int i = 0; i < length; ++i)
        {
            const auto sample = output.getSample (channel, i);
            if (std::isfinite (sample))
                sumOfSquares += (double) sample * sample;
            else
                ++stats.nonFiniteSamples;
        }

    const double peak = peakOf (output);
    stats.peakDb = toDb (peak);
    // The divisor counts all samples, so a non-finite one weighs as a zero.
    stats.rmsDb = toDb (std::sqrt (sumOfSquares / ((double) length * output.getNumChannels())));

    const int outputEnd = lastSound (output, peak);
    if (outputEnd < 0)
        return stats;
    const int inputEnd = lastSound (input, peakOf (input));
    // A silent input has end -1, so the tail counts from the start: an output end of 47999 at
    // 48000 Hz gives 1 s.
    stats.tailSeconds = juce::jmax (0, outputEnd - inputEnd) / sampleRate;
    return stats;
}

std::int64_t zeroNonFinite (juce::AudioBuffer<float>& buffer)
{
    std::int64_t count = 0;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f, ++count;
    }
    return count;
}
} // namespace fenvox::offlinehost

#include "tools/offline-host/RenderStats.h"

#include <cmath>
#include <vector>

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

    /** The short-term energy of the buffer: element i sums the squares of every channel's samples
        over the window that ends before sample i (samples before the start count as silence). */
    std::vector<double> shortTermEnergy (const juce::AudioBuffer<float>& buffer, double sampleRate)
    {
        const int length = buffer.getNumSamples();
        const int window = juce::jmax (1, juce::roundToInt (RenderStats::levelWindowSeconds * sampleRate));
        std::vector<double> sums ((std::size_t) length + 1, 0.0);
        for (int i = 0; i < length; ++i)
        {
            double square = 0.0;
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                square += juce::square (finiteMagnitude (buffer.getSample (channel, i)));
            sums[(std::size_t) i + 1] = sums[(std::size_t) i] + square;
        }
        std::vector<double> energy (sums.size());
        for (std::size_t end = 0; end < sums.size(); ++end)
            energy[end] = sums[end] - sums[end - juce::jmin (end, (std::size_t) window)];
        return energy;
    }

    /** The end of the last window at or after `from` whose energy is within 60 dB of the loudest
        window there; `from` when there is no sound there. */
    std::size_t endOfSound (const std::vector<double>& energy, std::size_t from)
    {
        double loudest = 0.0;
        for (auto end = from; end < energy.size(); ++end)
            loudest = juce::jmax (loudest, energy[end]);
        const double threshold = loudest * 1.0e-6; // -60 dB in power
        for (auto end = energy.size(); end-- > from;)
            if (energy[end] > threshold)
                return end;
        return from;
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
    stats.rmsDb = toDb (std::sqrt (sumOfSquares / ((double) length * output.getNumChannels())));

    // From the input's last sound to where the output has fallen 60 dB below the loudest it
    // gets after it: the input's own fade-out is not counted, a pre-delayed reverb is.
    const auto inputEnd = juce::jmin (endOfSound (shortTermEnergy (input, sampleRate), 0), (std::size_t) length);
    const auto outputEnergy = shortTermEnergy (output, sampleRate);
    const auto outputEnd = endOfSound (outputEnergy, inputEnd);
    stats.tailSeconds = (double) (outputEnd - inputEnd) / sampleRate;
    stats.ringsToEnd = outputEnd == (std::size_t) length && outputEnergy.back() > 0.0;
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

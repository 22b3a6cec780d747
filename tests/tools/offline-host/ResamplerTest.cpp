#include "tools/offline-host/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>

using fenvox::offlinehost::resample;

namespace
{
juce::AudioBuffer<float> tone (double hz, double rate, double seconds, float amplitude, int channels = 1)
{
    juce::AudioBuffer<float> buffer (channels, (int) (seconds * rate));
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i,
                              amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate));
    return buffer;
}

/** RMS in dB of the middle half of a channel, where no edge of the signal reaches. */
double middleRmsDb (const juce::AudioBuffer<float>& buffer, int channel)
{
    const int quarter = buffer.getNumSamples() / 4;
    const double rms = buffer.getRMSLevel (channel, quarter, 2 * quarter);
    return 20.0 * std::log10 (juce::jmax (rms, 1e-20));
}
} // namespace

// A tone above the new Nyquist frequency must vanish, not fold back into the audio band at full
// level (an interpolator without an anti-alias filter turns 30 kHz at 192 kHz into 18 kHz at 48 kHz).
TEST (Resampler, ToneAboveTheTargetNyquistComesOutBelowMinus100Db)
{
    struct Case
    {
        double hz, from, to;
    };
    const Case cases[] { { 30000.0, 192000.0, 48000.0 },
                         { 30000.0, 96000.0, 44100.0 },
                         { 26000.0, 96000.0, 48000.0 },
                         { 23000.0, 48000.0, 44100.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.hz) + " Hz from " + std::to_string (c.from) + " to " + std::to_string (c.to));
        const auto input = tone (c.hz, c.from, 1.0, 0.5f);
        const auto output = resample (input, c.from, c.to);
        EXPECT_LT (middleRmsDb (output, 0) - middleRmsDb (input, 0), -100.0);
    }
}

TEST (Resampler, KeepsAToneInTheBandInLevelAndTimeOnEveryChannel)
{
    struct Case
    {
        double from, to;
    };
    const Case cases[] { { 192000.0, 48000.0 }, { 44100.0, 96000.0 }, { 48000.0, 44100.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.from) + " to " + std::to_string (c.to));
        const auto input = tone (1000.0, c.from, 0.5, 0.5f, 2);
        const auto output = resample (input, c.from, c.to);
        ASSERT_EQ (output.getNumChannels(), 2);
        EXPECT_EQ (output.getNumSamples(), (int) std::ceil (input.getNumSamples() * c.to / c.from));

        // Linear phase with its delay taken off: the output is the same tone sampled at the new rate.
        const auto expected = tone (1000.0, c.to, 0.5, 0.5f, 2);
        for (int channel = 0; channel < 2; ++channel)
        {
            auto error = output;
            error.addFrom (channel, 0, expected, channel, 0,
                           juce::jmin (expected.getNumSamples(), error.getNumSamples()), -1.0f);
            EXPECT_LT (middleRmsDb (error, channel) - middleRmsDb (expected, channel), -90.0) << "channel " << channel;
        }
    }
}

TEST (Resampler, SameRateAndEmptyInputPassUnchanged)
{
    const auto input = tone (440.0, 48000.0, 0.01, 0.25f, 2);
    const auto same = resample (input, 48000.0, 48000.0);
    ASSERT_EQ (same.getNumSamples(), input.getNumSamples());
    EXPECT_EQ (same.getSample (1, 100), input.getSample (1, 100));
    EXPECT_EQ (resample (juce::AudioBuffer<float> (2, 0), 44100.0, 48000.0).getNumSamples(), 0);
}

#include "tools/offline-host/RenderStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using fenvox::offlinehost::measureRender;
using fenvox::offlinehost::zeroNonFinite;

// A render with NaN in it used to report -150 dBFS, like silence.
TEST (RenderStats, CountsNonFiniteSamplesApartFromTheLevels)
{
    juce::AudioBuffer<float> output (2, 4800);
    output.clear();
    output.setSample (0, 10, 0.5f);
    output.setSample (0, 11, std::numeric_limits<float>::quiet_NaN());
    output.setSample (1, 12, std::numeric_limits<float>::infinity());
    juce::AudioBuffer<float> input (2, 100);
    input.clear();
    input.setSample (0, 0, 1.0f);

    const auto stats = measureRender (output, input, 48000.0);
    EXPECT_EQ (stats.nonFiniteSamples, 2);
    // The peak comes from the one finite sample: 20 * log10 (0.5) is about -6.02. The infinity on
    // the other channel must not raise it.
    EXPECT_NEAR (stats.peakDb, -6.02, 0.01);
    EXPECT_TRUE (std::isfinite (stats.rmsDb));
    EXPECT_GT (stats.rmsDb, -150.0);

    EXPECT_EQ (zeroNonFinite (output), 2);
    EXPECT_EQ (output.getSample (0, 11), 0.0f);
    EXPECT_EQ (output.getSample (1, 12), 0.0f);
    EXPECT_EQ (output.getSample (0, 10), 0.5f);
    // Measuring again after the repair must find nothing left to count.
    EXPECT_EQ (measureRender (output, input, 48000.0).nonFiniteSamples, 0);
}

TEST (RenderStats, SilenceHasTheFloorAndNoTail)
{
    juce::AudioBuffer<float> silence (2, 480);
    silence.clear();
    const auto stats = measureRender (silence, silence, 48000.0);
    EXPECT_EQ (stats.peakDb, -150.0);
    EXPECT_EQ (stats.rmsDb, -150.0);
    EXPECT_EQ (stats.tailSeconds, 0.0);
    EXPECT_EQ (stats.nonFiniteSamples, 0);
}

namespace
{
constexpr double rate = 48000.0;

/** Adds white noise from `start` s on, at `amplitude` and falling 60 dB every `decaySeconds`,
        up to the buffer's end. */
void addDecay (juce::AudioBuffer<float>& buffer, double start, double amplitude, double decaySeconds)
{
    juce::Random random (7);
    for (int i = (int) (start * rate); i < buffer.getNumSamples(); ++i)
    {
        const double gain = amplitude * std::pow (10.0, -3.0 * (i / rate - start) / decaySeconds);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.addSample (channel, i, (float) (gain * (2.0 * random.nextDouble() - 1.0)));
    }
}

juce::AudioBuffer<float> silence (double seconds)
{
    juce::AudioBuffer<float> buffer (2, (int) (seconds * rate));
    buffer.clear();
    return buffer;
}
} // namespace

// The tail reads as the time the output rings on past the input down to -60 dB. It used to be
// measured on single samples against the output's sample peak, so a loud transient early on made
// a reverb of a second read as a few tenths, and one stray sample could stretch it.
TEST (RenderStats, TheTailIsHowLongTheOutputRingsOnAfterTheInputDownToMinus60Db)
{
    struct Case
    {
        const char* what;
        double preDelay, decaySeconds, expected;
        bool transient, straySample, ringsToEnd;
    };
    const Case cases[] {
        { "a reverb of 1 s", 0.0, 1.0, 1.0, false, false, false },
        { "a loud click in the input and its output", 0.0, 1.0, 1.0, true, false, false },
        { "a stray sample after the reverb", 0.0, 1.0, 1.0, false, true, false },
        { "a pre-delayed reverb", 0.3, 1.0, 1.3, false, false, false },
        { "a reverb longer than the output", 0.0, 8.0, 3.5, false, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The input: 0.5 s of quiet noise that stops; the output: the same, then the reverb.
        auto input = silence (0.5);
        addDecay (input, 0.0, 0.01, 1.0e9);
        auto output = silence (4.0);
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, 0, input, channel, 0, input.getNumSamples());
        addDecay (output, 0.5 + c.preDelay, 0.01, c.decaySeconds);
        if (c.transient)
            for (auto* buffer : { &input, &output })
                buffer->setSample (0, 100, 1.0f);
        if (c.straySample)
            output.setSample (1, (int) (3.5 * rate), 2.0e-5f);

        const auto stats = measureRender (output, input, rate);
        EXPECT_NEAR (stats.tailSeconds, c.expected, 0.03);
        EXPECT_EQ (stats.ringsToEnd, c.ringsToEnd);
    }
}

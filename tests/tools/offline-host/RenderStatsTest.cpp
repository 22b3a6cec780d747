/*
 * Feeds small hand-made buffers to measureRender and checks that NaN and infinity are counted on
 * their own while peak and RMS still describe the finite samples, and that zeroNonFinite then
 * repairs the buffer in place.
 */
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

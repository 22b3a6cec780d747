/*
 * Checks the conversions between decibels and linear gain and between milliseconds and sample
 * counts, and the reverb time that remains after an extra fade. The tests run tables that mix
 * ordinary values with inputs that have no plain answer. Those must still give a defined result: a
 * gain without a logarithm gives -150 dB, a negative or NaN time gives 0, and a count too large
 * for its type gives the maximum.
 */
#include "dsp/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace fenvox::kdsp;

namespace
{
constexpr auto maxCount = std::numeric_limits<std::uint64_t>::max();
}

TEST (Units, DbAndGain)
{
    EXPECT_EQ (dbToGain (0.0f), 1.0f);
    EXPECT_NEAR (dbToGain (-6.0f), 0.501f, 0.0005f);
    EXPECT_NEAR (dbToGain (20.0f), 10.0f, 1e-5f);

    struct Case
    {
        float gain;
        float db;
    };
    const Case cases[] = {
        { 1.0f, 0.0f },
        { 10.0f, 20.0f },
        { 0.001f, -60.0f },
        { 0.0f, -150.0f },
        { -1.0f, -150.0f },
        { 1e-10f, -150.0f }, // floored, never below -150
        { std::numeric_limits<float>::quiet_NaN(), -150.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (gainToDb (c.gain), c.db, 1e-4f) << "gain " << c.gain;
}

TEST (Units, MillisecondsAndSamplesTruncate)
{
    struct ToSamples
    {
        double rate;
        float ms;
        std::uint64_t samples;
    };
    // 130 ms must give exactly 6240: 0.13 seconds held in single precision is slightly too small
    // and would truncate to 6239. 44100 * 0.075 is 3307.5 and loses its half.
    const ToSamples toSamples[] = {
        { 48000.0, 130.0f, 6240 },
        { 48000.0, 1000.0f, 48000 },
        { 44100.0, 75.0f, 3307 },
        { 96000.0, 0.01f, 0 },
        { 48000.0, 550.0f, 26400 },
        // Values a cast could not hold saturate instead of being undefined.
        { 48000.0, -5.0f, 0 },
        { 48000.0, std::numeric_limits<float>::quiet_NaN(), 0 },
        { 48000.0, std::numeric_limits<float>::infinity(), maxCount },
    };
    for (const auto& c : toSamples)
        EXPECT_EQ (msToSamples (c.rate, c.ms), c.samples) << c.rate << " Hz, " << c.ms << " ms";

    struct ToMs
    {
        double rate;
        std::uint64_t samples;
        std::int64_t ms;
    };
    // 6239 / 48 is about 129.98 and is cut to 129. A rate of 0 gives 0 instead of an infinite
    // time.
    const ToMs toMs[] = {
        { 48000.0, 6239, 129 }, { 48000.0, 6240, 130 }, { 44100.0, 44099, 999 }, { 0.0, 100, 0 }, { 0.0, 0, 0 },
    };
    for (const auto& c : toMs)
        EXPECT_EQ (samplesToMs (c.rate, c.samples), c.ms) << c.rate << " Hz, " << c.samples << " samples";
}

TEST (Units, DecayedReverbTime)
{
    struct Case
    {
        std::uint64_t rt60;
        std::uint64_t irLength;
        float decayDb;
        std::uint64_t expected;
    };
    // The decay and the fade add up in dB per sample: 60 / 48000 + 60 / 96000 = 0.001875, and 60 /
    // 0.001875 = 32000. A rise of 120 dB outweighs the decay, so that case saturates too.
    const Case cases[] = {
        { 96000, 96000, -60.0f, 48000 }, // the fade doubles the rate of decay
        { 96000, 96000, 0.0f, 96000 },      { 48000, 96000, -60.0f, 32000 },
        { 96000, 48000, -120.0f, 19200 },   { 0, 96000, 0.0f, 0 },
        { 96000, 96000, 60.0f, maxCount }, // the fade cancels the decay: it never falls by 60 dB
        { 96000, 96000, 120.0f, maxCount }, { 96000, 0, 0.0f, 0 }, // 0 / 0: no defined time
    };
    for (const auto& c : cases)
        EXPECT_EQ (computeDecayedRt60 (c.rt60, c.irLength, c.decayDb), c.expected)
            << c.rt60 << ", " << c.irLength << ", " << c.decayDb;
}

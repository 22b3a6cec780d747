/*
 * Covers a crossfade that mixes two channels into the first one, guided by a control value per
 * sample. A control from -1 to 1 becomes an angle from 0 to a quarter turn, whose cosine scales
 * the first channel and whose sine scales the second. The squares of both gains therefore add up
 * to one.
 */
#include "dsp/EqualPowerCrossfader.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using fenvox::kdsp::EqualPowerCrossfader;

TEST (EqualPowerCrossfader, BalancesWithEqualPowerAndClampsTheControl)
{
    struct Case
    {
        float control;
        float gainA;
        float gainB;
    };
    const float halfPi = 1.5707964f;
    // The angle is (control + 1) / 2 * halfPi, so 0.5 gives 0.75 * halfPi. Controls of 2 and -7
    // are held at the ends.
    const Case cases[] = {
        { -1.0f, 1.0f, 0.0f },
        { 1.0f, std::cos (halfPi), 1.0f }, // about -4.4e-8 of a remains
        { 0.0f, std::cos (halfPi / 2.0f), std::sin (halfPi / 2.0f) },
        { 2.0f, std::cos (halfPi), 1.0f },
        { -7.0f, 1.0f, 0.0f },
        { 0.5f, std::cos (0.75f * halfPi), std::sin (0.75f * halfPi) },
    };
    for (const auto& c : cases)
    {
        // Sample 0 isolates the first gain and sample 1 the second; sample 2 mixes both, as 2 *
        // gainA - gainB.
        float a[] = { 1.0f, 0.0f, 2.0f };
        float b[] = { 0.0f, 1.0f, -1.0f };
        float control[] = { c.control, c.control, c.control };
        EqualPowerCrossfader::process ({ a, 3 }, { b, 3 }, { control, 3 });
        EXPECT_NEAR (a[0], c.gainA, 1e-7f) << c.control;
        EXPECT_NEAR (a[1], c.gainB, 1e-7f) << c.control;
        EXPECT_NEAR (a[2], 2.0f * c.gainA - c.gainB, 1e-6f) << c.control;
        EXPECT_NEAR (c.gainA * c.gainA + c.gainB * c.gainB, 1.0f, 1e-6f);
    }
    // The float nearest to pi / 2 lies slightly above it, so its cosine is slightly negative, not
    // zero.
    EXPECT_NEAR (std::cos (halfPi), -4.37e-8f, 1e-9f);
}

TEST (EqualPowerCrossfader, FollowsTheControlPerSampleWithinTheShortestView)
{
    float a[] = { 1.0f, 1.0f, 1.0f, 5.0f };
    float b[] = { 3.0f, 3.0f, 3.0f, 3.0f };
    float control[] = { -1.0f, 0.0f, 1.0f };
    EqualPowerCrossfader::process ({ a, 4 }, { b, 4 }, { control, 3 });
    EXPECT_FLOAT_EQ (a[0], 1.0f);
    // Sine and cosine are equal at the midpoint, so 1 and 3 combine to 4 * cos(pi / 4).
    EXPECT_FLOAT_EQ (a[1], 4.0f * std::cos (1.5707964f / 2.0f));
    EXPECT_NEAR (a[2], 3.0f, 1e-6f);
    EXPECT_EQ (a[3], 5.0f); // no control for it: left alone rather than read past the control
}

TEST (EqualPowerCrossfader, IsRealtimeSafe)
{
    std::vector<float> a (512, 1.0f), b (512, 0.5f), control (512, 0.25f);
    EXPECT_REALTIME_SAFE (EqualPowerCrossfader::process ({ a.data(), a.size() }, { b.data(), b.size() },
                                                         { control.data(), control.size() }));
}

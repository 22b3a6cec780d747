/*
 * Checks a linear ramp that moves a value to its target over a fixed number of samples, then holds
 * it. Tests set a target and pull samples through run(), which advances the ramp's state, so the
 * order and size of those calls decide what the next assertion sees. The number 479 recurs because
 * 10 ms at 48 kHz truncates to that length.
 */
#include "dsp/RampGenerator.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using fenvox::kdsp::RampGenerator;

namespace
{
std::vector<float> run (RampGenerator& ramp, std::size_t count)
{
    // The filler is a value the tests never expect, so a sample that process() leaves unwritten
    // fails the comparison.
    std::vector<float> out (count, -99.0f);
    ramp.process ({ out.data(), out.size() });
    return out;
}
} // namespace

TEST (RampGenerator, LengthIsTruncatedFromSinglePrecisionSeconds)
{
    struct Case
    {
        std::int64_t ms;
        double rate;
        std::uint64_t length;
    };
    // 0.01f lies just below 0.01, so times 48000.0 in double it gives about 479.99999 and
    // truncates to 479; a float product would round to 480. 0.05f lies just above 0.05, hence a
    // full 2400. Zero or negative times and a NaN rate give length 0.
    const Case cases[] = {
        { 10, 48000.0, 479 },
        { 10, 44100.0, 440 },
        { 50, 48000.0, 2400 },
        { 100, 48000.0, 4800 },
        { 0, 48000.0, 0 },
        { -10, 48000.0, 0 },
        { 10, std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (RampGenerator (c.ms, 0.0f, c.rate).getLength(), c.length) << c.ms << " ms at " << c.rate;
}

TEST (RampGenerator, TenMillisecondRampRisesInEqualStepsAndLandsOnTarget)
{
    RampGenerator ramp (10, 0.0f, 48000.0);
    EXPECT_EQ (run (ramp, 4), std::vector<float> (4, 0.0f)); // at rest on the initial value

    ramp.setTarget (1.0f);
    const auto out = run (ramp, 600);
    const float step = 1.0f / 479.0f;
    EXPECT_NEAR (out[0], step, 1e-6f);
    // Stops before the landing sample, whose difference also absorbs the rounding accumulated over
    // the ramp.
    for (std::size_t i = 1; i < 478; ++i)
        ASSERT_NEAR (out[i] - out[i - 1], step, 1e-6f) << i;
    EXPECT_LT (out[477], 1.0f);
    for (std::size_t i = 478; i < out.size(); ++i)
        ASSERT_EQ (out[i], 1.0f) << i; // the 479th sample and all later ones are exactly the target
}

TEST (RampGenerator, RetargetingStartsAFreshRampFromTheCurrentValue)
{
    RampGenerator ramp (10, 0.0f, 48000.0);
    ramp.setTarget (1.0f);
    run (ramp, 100);
    const float midway = ramp.getCurrentValue();

    ramp.setTarget (-1.0f);
    const auto out = run (ramp, 479);
    // The new ramp takes the full 479 samples, not the 379 left: from about 0.209 the step is
    // -1.209 / 479.
    EXPECT_NEAR (out[0], midway + (-1.0f - midway) / 479.0f, 1e-6f);
    EXPECT_EQ (out[478], -1.0f);
}

TEST (RampGenerator, TargetEqualToCurrentStopsTheRamp)
{
    RampGenerator ramp (10, 0.0f, 48000.0);
    ramp.setTarget (1.0f);
    run (ramp, 10);
    const float held = ramp.getCurrentValue();
    ramp.setTarget (held);
    // 469 samples of the old ramp were pending; had they survived, the output would keep climbing.
    EXPECT_EQ (run (ramp, 50), std::vector<float> (50, held));
}

TEST (RampGenerator, JumpToTargetEndsTheRampAndTheNextTargetRampsFromThere)
{
    RampGenerator ramp (10, 0.0f, 48000.0);
    ramp.setTarget (1.0f);
    run (ramp, 10);
    ramp.jumpToTarget();
    EXPECT_EQ (run (ramp, 5), std::vector<float> (5, 1.0f));

    ramp.setTarget (0.0f);
    // Starting from the value before the jump, about 0.021, would fail here.
    EXPECT_NEAR (run (ramp, 1)[0], 1.0f - 1.0f / 479.0f, 1e-6f);
}

TEST (RampGenerator, ZeroLengthJumpsAtOnce)
{
    RampGenerator ramp (0, 0.5f, 48000.0);
    EXPECT_EQ (run (ramp, 3), std::vector<float> (3, 0.5f));
    ramp.setTarget (2.0f);
    EXPECT_EQ (run (ramp, 3), std::vector<float> (3, 2.0f));
}

TEST (RampGenerator, RecoversFromANonFiniteValue)
{
    RampGenerator ramp (10, 0.0f, 48000.0);
    ramp.setTarget (std::numeric_limits<float>::quiet_NaN());
    run (ramp, 500);
    ramp.setTarget (1.0f);
    // Adding steps to NaN stays NaN, so reaching 1.0f depends on the target being assigned at the
    // end.
    EXPECT_EQ (run (ramp, 500).back(), 1.0f);

    ramp.setTarget (std::numeric_limits<float>::max());
    run (ramp, 500);
    ramp.setTarget (-std::numeric_limits<float>::max()); // the step overflows to infinity
    EXPECT_EQ (run (ramp, 500).back(), -std::numeric_limits<float>::max());
}

TEST (RampGenerator, IsRealtimeSafe)
{
    RampGenerator ramp (10, 0.0f, 48000.0);
    // Allocated ahead of the checked statements; 512 samples cover the ramp, its landing and the
    // hold.
    std::vector<float> block (512);
    EXPECT_REALTIME_SAFE (ramp.setTarget (1.0f); ramp.process ({ block.data(), block.size() });
                          ramp.process ({ nullptr, 0 }));
}

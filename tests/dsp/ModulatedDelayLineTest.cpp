/*
 * Checks a delay line that takes one delay, in samples, per input sample and overwrites the block
 * with the delayed signal. The input blocks are rising whole numbers, so an output value tells
 * which input was read, and 0 means a time before the first one. State outlives a call to process,
 * so the table cases each build a new line while the test across blocks keeps one.
 */
#include "dsp/ModulatedDelayLine.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using fenvox::kdsp::ModulatedDelayLine;

namespace
{
// Takes copies because process writes its result into the block, which is then returned; the case
// table stays unchanged.
std::vector<float> delayed (ModulatedDelayLine& line, std::vector<float> block, std::vector<float> delays)
{
    line.process ({ block.data(), block.size() }, { delays.data(), delays.size() });
    return block;
}
} // namespace

TEST (ModulatedDelayLine, DelaysByWholeSamplesRoundingUp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        std::uint64_t max;
        std::vector<float> delays;
        std::vector<float> out;
    };
    // With delays 0, 1, 2, 3, 0 the first four reads all land on input 0 and the last on input 4,
    // hence 1, 1, 1, 1, 5.
    const Case cases[] = {
        { 3, { 3, 3, 3, 3, 3 }, { 0, 0, 0, 1, 2 } },
        { 3, { 0, 0, 0, 0, 0 }, { 1, 2, 3, 4, 5 } },                // 0 returns the sample just written
        { 3, { 1.5f, 1.5f, 1.5f, 1.5f, 1.5f }, { 0, 0, 1, 2, 3 } }, // fractions round up
        { 3, { 0, 1, 2, 3, 0 }, { 1, 1, 1, 1, 5 } },                // changes every sample
        { 4, { 2.01f, 2.01f, 2.01f, 2.01f, 2.01f }, { 0, 0, 0, 1, 2 } },
        // Out of range delays are clamped to [0, max], NaN counts as 0.
        { 3, { 9, 9, 9, 9, 9 }, { 0, 0, 0, 1, 2 } },
        { 3, { -2, -2, nan, nan, 1e30f }, { 1, 2, 3, 4, 2 } },
        { 0, { 0, 1, 2, 3, 4 }, { 1, 2, 3, 4, 5 } },
    };
    for (const auto& c : cases)
    {
        ModulatedDelayLine line (c.max);
        EXPECT_EQ (line.getMaxDelay(), c.max);
        EXPECT_EQ (delayed (line, { 1, 2, 3, 4, 5 }, c.delays), c.out) << "max " << c.max;
    }
}

TEST (ModulatedDelayLine, CarriesTheRingAcrossBlocks)
{
    ModulatedDelayLine line (3);
    EXPECT_EQ (delayed (line, { 1, 2 }, { 3, 3 }), (std::vector<float> { 0, 0 }));
    EXPECT_EQ (delayed (line, { 3, 4, 5, 6, 7 }, { 3, 3, 3, 3, 3 }), (std::vector<float> { 0, 1, 2, 3, 4 }));
    // Only as many samples as there are delays are processed; the rest is left alone.
    EXPECT_EQ (delayed (line, { 8, 9 }, { 1 }), (std::vector<float> { 7, 9 }));
}

TEST (ModulatedDelayLine, IsRealtimeSafe)
{
    ModulatedDelayLine line (26400);
    std::vector<float> block (512, 1.0f), delays (512, 100.5f);
    EXPECT_REALTIME_SAFE (line.process ({ block.data(), block.size() }, { delays.data(), delays.size() });
                          line.process ({ nullptr, 0 }, { nullptr, 0 }));
}

/*
 * Verifies a fade that is linear in decibels and takes its gains from a lookup table. The table is
 * checked first, because the later tests use its entries as their expected values. Blocks of ones
 * then go through the processor whole or in segments, so what comes back is the gain of each
 * sample. A segment carries its offset and the total length, and these two numbers alone decide
 * where it lies in the fade.
 */
#include "dsp/DecayProcessor.h"
#include "dsp/DbToGainTable.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace fenvox::kdsp;

namespace
{
// Multiplying ones leaves the gain itself in the block, so callers can compare the result directly
// with table entries. The decay is reached on the last sample, at index count - 1.
std::vector<float> decayOfOnes (float decayDb, std::size_t count)
{
    std::vector<float> block (count, 1.0f);
    DecayProcessor decay (decayDb);
    decay.process ({ block.data(), block.size() });
    return block;
}
} // namespace

TEST (DbToGainTable, CoversMinus255ToPlus45DbInTenthsOfADb)
{
    // An entry's index is (dB + 255) * 10: 0 dB lands on 2550, -60 dB on 1950 and 45 dB on 3000,
    // which is the last of the 3001 entries.
    EXPECT_EQ (dbToGainTable.size(), 3001u);
    EXPECT_EQ (dbToGainTable[2550], 1.0f);
    EXPECT_FLOAT_EQ (dbToGainTable[1950], 0.001f);
    EXPECT_FLOAT_EQ (dbToGainTable[3000], std::pow (10.0f, 45.0f / 20.0f));
    EXPECT_FLOAT_EQ (dbToGainTable[0], std::pow (10.0f, -255.0f / 20.0f));
    for (std::size_t i = 0; i < dbToGainTable.size(); ++i)
    {
        // The decibel value is rounded to single precision before the power is taken in double.
        // Working it out in double from the start could give a different last bit and break the
        // exact comparison.
        const float db = static_cast<float> (i) * 0.1f - 255.0f;
        // The correctly rounded single-precision power, within one unit in the last place of the
        // C library's powf.
        ASSERT_EQ (dbToGainTable[i], static_cast<float> (std::pow (10.0, static_cast<double> (db / 20.0f)))) << i;
        ASSERT_NEAR (dbToGainTable[i], std::pow (10.0f, db / 20.0f), std::ldexp (dbToGainTable[i], -23)) << i;
    }
}

TEST (DecayProcessor, FadesLinearlyInDbFromTheFirstToTheLastSample)
{
    // Over 3000 steps the fade drops 0.02 dB per sample, so sample 1500 sits at -30 dB, a gain of
    // 10^-1.5, and sample 3000 at -60 dB.
    const auto block = decayOfOnes (-60.0f, 3001);
    EXPECT_EQ (block[0], 1.0f);
    EXPECT_EQ (block[3000], dbToGainTable[1950]);
    EXPECT_FLOAT_EQ (block[3000], 0.001f);
    EXPECT_FLOAT_EQ (block[1500], std::pow (10.0f, -1.5f));
    // Equal neighbours are allowed: the table moves in steps of 0.1 dB, so about five samples in a
    // row share one entry.
    for (std::size_t i = 1; i < block.size(); ++i)
        ASSERT_LE (block[i], block[i - 1]) << i;
}

TEST (DecayProcessor, ScalesTheSamplesInPlace)
{
    std::vector<float> block { 2.0f, -4.0f, 8.0f };
    // Three samples make two steps of -10 dB. The middle one uses entry (-10 + 255) * 10 = 2450,
    // and the last is scaled by 0.1, from 8.0 to 0.8.
    DecayProcessor decay (-20.0f);
    decay.process ({ block.data(), block.size() });
    EXPECT_EQ (block[0], 2.0f);
    EXPECT_FLOAT_EQ (block[1], -4.0f * dbToGainTable[2450]);
    EXPECT_FLOAT_EQ (block[2], 0.8f);

    // At 0 dB each sample uses entry 2550, which is exactly 1.0, so the values must come back bit
    // for bit.
    decay.setDecay (0.0f);
    std::vector<float> unchanged { 2.0f, -4.0f, 8.0f };
    decay.process ({ unchanged.data(), unchanged.size() });
    EXPECT_EQ (unchanged, (std::vector<float> { 2.0f, -4.0f, 8.0f }));
}

TEST (DecayProcessor, ABlockShapedInSegmentsEqualsTheBlockShapedAtOnce)
{
    for (const float db : { -60.0f, -18.75f, -120.0f, 12.0f })
    {
        const auto whole = decayOfOnes (db, 1001);
        std::vector<float> pieces (1001, 1.0f);
        DecayProcessor decay (db);
        // 1001 samples give fifteen pieces of 64 and a last one of 41, hence the min. Each call
        // passes the full length as the total; passing the piece's own length would restart the
        // fade in every piece.
        for (std::size_t offset = 0; offset < pieces.size(); offset += 64)
            decay.processSegment ({ pieces.data() + offset, std::min<std::size_t> (64, pieces.size() - offset) },
                                  offset, pieces.size());
        EXPECT_EQ (pieces, whole) << db;
    }
    std::vector<float> outside (4, 1.0f);
    DecayProcessor (-60.0f).processSegment ({ outside.data(), outside.size() }, 1001, 1001);
    EXPECT_EQ (outside, std::vector<float> (4, 1.0f)) << "a segment past the block is left alone";
}

TEST (DecayProcessor, EverySampleGetsTheTableEntryOfItsOwnPosition)
{
    // The fade as it is defined, one sample at a time: the processor scales whole runs of samples
    // by one entry, and must land on the same entry for every sample, at the run ends too.
    const auto perSampleFade = [] (float db, std::uint64_t offset, std::uint64_t count, std::uint64_t total) {
        // The clamp comes before the division, so -500 dB fades exactly like -255 dB. The
        // arithmetic stays in float on purpose of equality: a wider type could push a value across
        // an entry boundary and select a neighbour.
        const float perSample = std::clamp (db, dbToGainTableMinDb, dbToGainTableMaxDb)
                                / static_cast<float> (total - 1);
        std::vector<float> gains (count);
        for (std::uint64_t j = 0; j < count; ++j)
        {
            const float position = static_cast<float> (offset + j);
            // The conversion to an integer drops the fraction instead of rounding. At -0.05 dB the
            // index is about 2549.5, which selects entry 2549.
            const float index = std::clamp ((position * perSample + 255.0f) * 10.0f, 0.0f,
                                            static_cast<float> (dbToGainTableSize - 1));
            gains[j] = dbToGainTable[static_cast<std::size_t> (index)];
        }
        return gains;
    };
    struct Case
    {
        float db;
        std::uint64_t offset, count, total;
    };
    // The rows include fades smaller than one table step, segments from the middle and end of long
    // blocks, and both table limits. The last row crosses 2^24 = 16777216, beyond which a float
    // can no longer hold every integer, so neighbouring positions may round to the same value.
    const Case cases[] = {
        { -60.0f, 0, 1001, 1001 },
        { -35.3f, 0, 288000, 288000 },
        { -0.05f, 0, 5000, 5000 },
        { 0.0f, 0, 100, 100 },
        { 0.07f, 17, 3000, 4000 },
        { 24.75f, 123456, 9344, 288000 },
        { -96.3f, 570000, 6000, 576000 },
        { -255.0f, 0, 2, 2 },
        { 45.0f, 1, 7, 8 },
        { -500.0f, 40000, 20000, 1000000 },
        { -18.75f, 16777210, 20, 16777300 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> block (c.count, 1.0f);
        DecayProcessor (c.db).processSegment ({ block.data(), block.size() }, c.offset, c.total);
        ASSERT_EQ (block, perSampleFade (c.db, c.offset, c.count, c.total)) << c.db << " dB at " << c.offset;
    }
}

TEST (DecayProcessor, OutOfRangeDecaysAreClampedAndShortBlocksLeftAlone)
{
    struct Case
    {
        float decayDb;
        std::size_t count;
        float last;
    };
    // Infinity is clamped like any other value below the range. With a single sample there is no
    // step to divide the decay by, and the sample keeps its value.
    const Case cases[] = {
        { -255.0f, 11, dbToGainTable[0] },
        { 45.0f, 11, dbToGainTable[3000] },
        { -1000.0f, 11, dbToGainTable[0] },
        { 1000.0f, 11, dbToGainTable[3000] },
        { -std::numeric_limits<float>::infinity(), 5, dbToGainTable[0] },
        { std::numeric_limits<float>::quiet_NaN(), 5, 1.0f }, // NaN counts as 0 dB
        { -60.0f, 1, 1.0f },                                  // one sample: unchanged
    };
    for (const auto& c : cases)
    {
        const auto block = decayOfOnes (c.decayDb, c.count);
        EXPECT_EQ (block.front(), 1.0f) << c.decayDb;
        EXPECT_EQ (block.back(), c.last) << c.decayDb;
    }
    DecayProcessor decay (-60.0f);
    // An empty view with a null pointer has to be accepted; the check is simply that the call
    // returns.
    decay.process ({ nullptr, 0 });
}

TEST (DecayProcessor, IsRealtimeSafe)
{
    // The processor and its buffer are built ahead of the macro, so their own allocations don't
    // count against the two calls under test.
    DecayProcessor decay (-60.0f);
    std::vector<float> block (4096, 1.0f);
    EXPECT_REALTIME_SAFE (decay.setDecay (-75.0f); decay.process ({ block.data(), block.size() }));
}

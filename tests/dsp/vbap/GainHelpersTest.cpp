/*
 * Checks three small steps around panning: adding normalised gains to an output array, mapping a
 * value to its expanded form, and scaling an array to unit energy in place. Both scaling steps
 * must leave a zero norm without a division.
 */
#include "dsp/vbap/GainAccumulator.h"
#include "dsp/vbap/GainExpander.h"
#include "dsp/vbap/GainNormalizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fenvox::kdsp::vbap;

TEST (VbapGainAccumulator, AddsGainsNormalisedToUnitEnergy)
{
    const struct
    {
        std::vector<VbapGain> gains;
        std::vector<float> expected;
    } cases[] = {
        { { { 0, 3.0f }, { 1, 4.0f } }, { 1.6f, 1.8f, 1.0f } },
        { { { 2, -2.0f } }, { 1.0f, 1.0f, 0.0f } },
        { {}, { 1.0f, 1.0f, 1.0f } },
        { { { 0, 0.0f }, { 2, 0.0f } }, { 1.0f, 1.0f, 1.0f } }, // zero norm: nothing added, no NaN
        { { { 1, 3.0f }, { 9, 4.0f } }, { 1.0f, 1.6f, 1.0f } }, // index beyond the array: left out
    };
    for (const auto& c : cases)
    {
        // Starting from ones tells adding from overwriting: 3 and 4 have norm 5, so 0.6 and 0.8
        // arrive on top. In the last case the gain left out still counts in the norm, so index 1
        // gets 0.6.
        std::vector<float> out (3, 1.0f);
        GainAccumulator().accumulate (c.gains, out);
        ASSERT_EQ (out.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ (out[i], c.expected[i]) << "case with " << c.gains.size() << " gains, index " << i;
    }
}

TEST (VbapGainExpander, QuadraticAboveSeventy)
{
    const struct
    {
        // The expected values follow (value - 70)^2 / 90 above 70: 85 gives 225 / 90 = 2.5.
        float value, expected;
    } cases[] = { { -5, 0 }, { 0, 0 }, { 70, 0 }, { 85, 2.5f }, { 100, 10 }, { 130, 40 } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (GainExpander().expand (c.value), c.expected) << c.value;
}

TEST (VbapGainNormalizer, ScalesToUnitEnergy)
{
    const struct
    {
        std::vector<float> gains, expected;
    } cases[] = {
        { { 3, 4 }, { 0.6f, 0.8f } },
        { { 0, -2, 0 }, { 0, -1, 0 } },
        { { 0, 0, 0 }, { 0, 0, 0 } },
        { {}, {} },
    };
    for (const auto& c : cases)
    {
        std::vector<float> gains = c.gains;
        GainNormalizer().normalize (gains);
        ASSERT_EQ (gains.size(), c.expected.size());
        for (std::size_t i = 0; i < gains.size(); ++i)
            EXPECT_FLOAT_EQ (gains[i], c.expected[i]) << i;
    }
}

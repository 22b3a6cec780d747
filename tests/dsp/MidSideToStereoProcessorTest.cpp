/*
 * Checks the in-place conversion of a mid/side channel pair to left/right: channel 0 becomes mid +
 * side and channel 1 becomes mid - side. The tests wrap plain float arrays in an AudioBuffer, so
 * results can be read straight from the arrays after process. The number given to the constructor
 * limits how many samples one call converts.
 */
#include "dsp/MidSideToStereoProcessor.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using fenvox::kdsp::MidSideToStereoProcessor;
using kutil::AudioBuffer;

// The scale is one, not one half: the first pair, 1.0 and 0.5, becomes 1.5 and 0.5. Both results
// need both old values, so neither channel may be overwritten before the other is computed.
TEST (MidSideToStereoProcessor, ConvertsInPlaceWithoutHalving)
{
    MidSideToStereoProcessor processor (4);
    float mid[] = { 1.0f, 0.0f, -2.0f, 0.25f };
    float side[] = { 0.5f, 1.0f, 2.0f, 0.25f };
    float* channels[] = { mid, side };
    AudioBuffer<float> buffer (2, { 4, 0 }, channels);
    processor.process (buffer);
    EXPECT_EQ ((std::vector<float> (mid, mid + 4)), (std::vector<float> { 1.5f, 1.0f, 0.0f, 0.5f }));
    EXPECT_EQ ((std::vector<float> (side, side + 4)), (std::vector<float> { 0.5f, -1.0f, -4.0f, 0.0f }));
}

TEST (MidSideToStereoProcessor, ConvertsAtMostItsWorkBufferAndShorterBuffersWhole)
{
    MidSideToStereoProcessor processor (2);
    float mid[] = { 1.0f, 1.0f, 1.0f };
    float side[] = { 1.0f, 1.0f, 1.0f };
    float* channels[] = { mid, side };
    AudioBuffer<float> longer (2, { 3, 0 }, channels);
    processor.process (longer);
    EXPECT_EQ ((std::vector<float> (mid, mid + 3)), (std::vector<float> { 2.0f, 2.0f, 1.0f }));
    EXPECT_EQ ((std::vector<float> (side, side + 3)), (std::vector<float> { 0.0f, 0.0f, 1.0f }));

    // The arrays still hold the first call's output, so the pair 2.0 and 0.0 now becomes 2.0 and
    // 2.0.
    AudioBuffer<float> shorter (2, { 1, 0 }, channels);
    processor.process (shorter);
    EXPECT_EQ (mid[0], 2.0f);
    EXPECT_EQ (side[0], 2.0f);
    EXPECT_EQ (mid[1], 2.0f);

    AudioBuffer<float> empty (2, { 0, 0 });
    processor.process (empty);
}

TEST (MidSideToStereoProcessor, RejectsOtherChannelCountsAndChangesNothing)
{
    MidSideToStereoProcessor processor (2);
    for (std::uint64_t channelCount : { 0u, 1u, 3u })
    {
        AudioBuffer<float> buffer (channelCount, { 2, 0 });
        buffer.fill (1.0f);
        try
        {
            processor.process (buffer);
            FAIL() << channelCount << " channels did not throw";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ (e.what(), "MidSideToStereoProcessor: channel count must be exactly 2");
        }
        for (std::uint64_t c = 0; c < channelCount; ++c)
            EXPECT_EQ (buffer.getChannel (c)[1], 1.0f);
    }
}

TEST (MidSideToStereoProcessor, IsRealtimeSafe)
{
    MidSideToStereoProcessor processor (512);
    AudioBuffer<float> buffer (2, { 512, 0 });
    buffer.fill (0.5f);
    EXPECT_REALTIME_SAFE (processor.process (buffer));
}

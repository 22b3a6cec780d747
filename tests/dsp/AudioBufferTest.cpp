/*
 * Checks the audio buffer and the two kinds of memory behind it: storage it owns and channel
 * pointers borrowed from the caller. Owned storage is one zeroed block that can be reshaped, while
 * borrowed storage is changed in place and refuses a new size. The tests read samples through
 * channel pointers, views and, for borrowed storage, the caller's own arrays.
 */
#include "dsp/AudioBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using kutil::AudioBuffer;
using kutil::BufferSize;

namespace
{
// Compares the stored bytes, since == treats -0.0 and 0.0 as equal and would hide a lost sign.
bool bitsEqual (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

TEST (AudioBuffer, OwnedStorageIsZeroedAndContiguous)
{
    AudioBuffer<float> buffer (3, { 4, 0 });
    ASSERT_EQ (buffer.getNumChannels(), 3u);
    ASSERT_EQ (buffer.getNumSamples(), 4u);
    // Channels lie back to back without padding: with 4 samples each, channel c starts c * 4
    // floats after channel 0.
    EXPECT_EQ (buffer.getChannel (1), buffer.getChannel (0) + 4);
    EXPECT_EQ (buffer.getChannel (2), buffer.getChannel (0) + 8);
    for (std::uint64_t c = 0; c < 3; ++c)
        for (std::uint64_t s = 0; s < 4; ++s)
            EXPECT_EQ (buffer.getChannel (c)[s], 0.0f);
}

TEST (AudioBuffer, EmptyShapesGiveEmptyViews)
{
    AudioBuffer<float> noSamples (2, { 0, 0 });
    // With channels but no samples the pointer table exists and its entries are null. Without
    // channels there is no table either, and a view of channel 0 must come back empty instead of
    // reading it.
    EXPECT_NE (noSamples.getChannelPointers(), nullptr);
    EXPECT_EQ (noSamples.getChannel (0), nullptr);
    EXPECT_EQ (noSamples.getChannel (1), nullptr);
    EXPECT_EQ (noSamples.getChannelView (0).data, nullptr);
    EXPECT_EQ (noSamples.getChannelView (0).count, 0u);

    AudioBuffer<float> noChannels (0, { 8, 0 });
    EXPECT_EQ (noChannels.getChannelPointers(), nullptr);
    EXPECT_EQ (noChannels.getChannelView (0).data, nullptr);
}

TEST (AudioBuffer, ViewsFollowTheShape)
{
    AudioBuffer<float> buffer (2, { 5, 0 });
    auto view = buffer.getChannelView (1);
    EXPECT_EQ (view.data, buffer.getChannel (1));
    EXPECT_EQ (view.count, 5u);
    EXPECT_EQ (buffer.getChannelView (2).data, nullptr);

    // The view starts at sample 3 of the first channel and has 5 - 3 = 2 samples left. Starting at
    // 5, the end, gives null and a count of 0.
    auto from = buffer.getChannelViewFrom (3);
    EXPECT_EQ (from.data, buffer.getChannel (0) + 3);
    EXPECT_EQ (from.count, 2u);
    EXPECT_EQ (buffer.getChannelViewFrom (5).data, nullptr);
    EXPECT_EQ (buffer.getChannelViewFrom (5).count, 0u);
}

TEST (AudioBuffer, FillKeepsTheSignOfZero)
{
    for (bool external : { false, true })
    {
        float left[3] = { 1, 2, 3 };
        float right[3] = { 4, 5, 6 };
        float* pointers[2] = { left, right };
        AudioBuffer<float> owned (2, { 3, 0 });
        AudioBuffer<float> borrowed (2, { 3, 0 }, pointers);
        auto& buffer = external ? borrowed : owned;

        // Clearing the bytes for every value equal to 0 would store +0.0 here. The later fill with
        // 0.0 must in turn remove the sign bit again.
        buffer.fill (-0.0f);
        for (std::uint64_t c = 0; c < 2; ++c)
            for (std::uint64_t s = 0; s < 3; ++s)
                EXPECT_TRUE (bitsEqual (buffer.getChannel (c)[s], -0.0f)) << external;

        buffer.fill (0.0f);
        for (std::uint64_t c = 0; c < 2; ++c)
            for (std::uint64_t s = 0; s < 3; ++s)
                EXPECT_TRUE (bitsEqual (buffer.getChannel (c)[s], 0.0f)) << external;
    }
}

TEST (AudioBuffer, ApplyGainScalesEverySample)
{
    float left[2] = { 1, 2 };
    float right[2] = { 3, 4 };
    float* pointers[2] = { left, right };
    AudioBuffer<float> borrowed (2, { 2, 0 }, pointers);
    borrowed.applyGain (0.5f);
    // The gain goes straight into the caller's arrays: 2 * 0.5 = 1 and 3 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ (left[1], 1.0f);
    EXPECT_FLOAT_EQ (right[0], 1.5f);

    AudioBuffer<float> owned (2, { 2, 0 });
    owned.fill (2.0f);
    owned.applyGain (3.0f);
    EXPECT_FLOAT_EQ (owned.getChannel (1)[1], 6.0f);
}

TEST (AudioBufferMemory, SetSizeReshapesOwnedStorage)
{
    kutil::InternalAudioBufferMemory<float> memory (1, { 2, 0 });
    memory.fill (7.0f);
    memory.setSize (3, { 4, 0 });
    // The table is fetched after setSize, because a pointer taken earlier may no longer be valid.
    float** table = memory.getChannelPointers();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (memory.getNumSamples(), 4u);
    EXPECT_EQ (table[2], table[0] + 8);
    // 3 channels of 4 samples make 12 floats in a row. All are zero, so the old 7s are not carried
    // over.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (table[0][i], 0.0f);
}

TEST (AudioBufferMemory, SetSizeOnBorrowedStorageThrowsAndChangesNothing)
{
    float left[2] = { 1, 2 };
    float* pointers[1] = { left };
    kutil::ExternalAudioBufferMemory<float> memory (1, { 2, 0 }, pointers);
    try
    {
        memory.setSize (2, { 8, 0 });
        FAIL() << "setSize did not throw";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "setSize can be used only for internally allocated memory");
    }
    // A failed setSize leaves the caller's table and samples as they were, so the object can still
    // be used.
    EXPECT_EQ (memory.getChannelPointers(), pointers);
    EXPECT_EQ (left[0], 1.0f);
    EXPECT_EQ (left[1], 2.0f);
}

TEST (AudioBuffer, DeleterIgnoresNull)
{
    // Null has to be accepted quietly, as with delete.
    kutil::deleteAudioBuffer (nullptr);
    kutil::AudioBufferPtr owned (new AudioBuffer<float> (1, { 16, 0 }));
    EXPECT_EQ (owned->getNumSamples(), 16u);
}

TEST (AudioBuffer, BorrowedMemoryObjectIsUsedButNotOwned)
{
    float left[2] = { 1, 2 };
    float right[2] = { 3, 4 };
    float* pointers[2] = { left, right };
    kutil::ExternalAudioBufferMemory<float> memory (2, { 2, 0 }, pointers);
    {
        AudioBuffer<float> buffer (2, { 2, 0 }, memory);
        EXPECT_EQ (buffer.getChannelPointers(), pointers);
        EXPECT_EQ (&buffer.getMemory(), &memory);
        buffer.applyGain (2.0f);
        // The move passes on the reference to the same memory object, so the fill below still
        // reaches left and right.
        AudioBuffer<float> moved (std::move (buffer));
        moved.fill (-1.0f);
        EXPECT_EQ (&moved.getMemory(), &memory);
    }
    // The buffers are gone, the memory object still works.
    memory.applyGain (3.0f);
    // left[0] goes from 1 to 2 by the first gain, to -1 by the fill and to -3 by the last gain,
    // which runs after both buffers are destroyed.
    EXPECT_EQ (left[0], -3.0f);
    EXPECT_EQ (right[1], -3.0f);
}

/*
 * Feeds BlockFifo known signals in calls of many sizes and compares what comes back with the same
 * signal one block of 512 samples later. A Recorder supplies the block callback, which counts its
 * runs and scales the samples in place, so a test can tell processed audio from raw input and from
 * the zeros the queue starts with. fill and runInCalls push whole signals through process, which
 * overwrites the caller's buffers with its output.
 */
#include "plugin/engine/BlockFifo.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using fenvox::reverb::engine::BlockFifo;

namespace
{
constexpr std::uint64_t blockSize = 512;

// The callback captures this, so a Recorder must outlive the fifo that holds it; the tests declare
// it first, which destroys it last.
struct Recorder
{
    int blocks = 0;
    std::uint64_t lastCount = 0;

    BlockFifo::BlockFunction doubler()
    {
        return [this] (float* const* channels, std::uint64_t count) {
            ++blocks;
            lastCount = count;
            for (std::uint64_t i = 0; i < count; ++i)
            {
                channels[0][i] *= 2.0f;
                // fill negates the right channel, so -2 brings both sides to the same positive
                // value: the first pair, 1 and -1, gives 2 and 2. Swapped channels would come out
                // negative.
                channels[1][i] *= -2.0f;
            }
        };
    }
};

// Left carries 1, 2, 3 ..., right the same negated, so every sample's origin is visible.
void fill (std::vector<float>& left, std::vector<float>& right)
{
    // Starting at 1 keeps the first sample distinct from the primed zeros. The largest value used,
    // 3072, is exact in a float, so the tests can compare with ASSERT_EQ.
    std::iota (left.begin(), left.end(), 1.0f);
    for (std::size_t i = 0; i < left.size(); ++i)
        right[i] = -left[i];
}

void runInCalls (
    BlockFifo& fifo, std::vector<float>& left, std::vector<float>& right, std::size_t callSize, bool bypass)
{
    for (std::size_t start = 0; start < left.size(); start += callSize)
    {
        float* channels[2] = { left.data() + start, right.data() + start };
        // The last call takes what is left: 3072 samples in calls of 300 end with one of 72.
        fifo.process (channels, std::min (callSize, left.size() - start), bypass);
    }
}
} // namespace

TEST (BlockFifo, OutputLagsByOneBlockForAnyCallSize)
{
    // 512 and 128 are the host's usual calls; 300 does not divide the block; 1 is the extreme;
    // 1300 exceeds the block size and must be split, not overflow the queues.
    for (const std::size_t callSize : { 512u, 128u, 300u, 1u, 1300u })
    {
        Recorder recorder;
        BlockFifo fifo (blockSize, recorder.doubler());
        std::vector<float> left (6 * blockSize), right (6 * blockSize);
        fill (left, right);
        runInCalls (fifo, left, right, callSize, false);

        for (std::size_t t = 0; t < left.size(); ++t)
        {
            const float expected = t < blockSize ? 0.0f : 2.0f * static_cast<float> (t - blockSize + 1);
            ASSERT_EQ (left[t], expected) << "call size " << callSize << ", sample " << t;
            ASSERT_EQ (right[t], expected) << "call size " << callSize << ", sample " << t;
        }
        EXPECT_EQ (recorder.blocks, 6) << callSize;
        EXPECT_EQ (recorder.lastCount, blockSize);
    }
}

TEST (BlockFifo, QuarterBlockCallsOnlyQueueUntilTheFourthCall)
{
    Recorder recorder;
    BlockFifo fifo (blockSize, recorder.doubler());
    std::vector<float> left (blockSize / 4, 1.0f), right (blockSize / 4, 1.0f);
    float* channels[2] = { left.data(), right.data() };
    // The fourth call completes the block and runs the callback, yet still returns zeros; the
    // doubled samples leave from the fifth call on.
    for (int call = 1; call <= 4; ++call)
    {
        fifo.process (channels, left.size(), false);
        EXPECT_EQ (recorder.blocks, call == 4 ? 1 : 0) << call;
        EXPECT_EQ (left, std::vector<float> (left.size(), 0.0f)) << call; // still the primed zeros
        // process wrote its output over the input, so the ones must be restored before the next
        // call.
        std::fill (left.begin(), left.end(), 1.0f);
        std::fill (right.begin(), right.end(), 1.0f);
    }
    fifo.process (channels, left.size(), false);
    EXPECT_EQ (left, std::vector<float> (left.size(), 2.0f));
}

TEST (BlockFifo, BypassPassesTheInputDelayedWithoutRunningBlocksAndTellsOfEachBlock)
{
    Recorder recorder;
    std::vector<std::uint64_t> bypassedBlocks;
    BlockFifo fifo (blockSize, recorder.doubler(), [&] (std::uint64_t count) { bypassedBlocks.push_back (count); });
    std::vector<float> left (4 * blockSize), right (4 * blockSize);
    fill (left, right);
    runInCalls (fifo, left, right, 128, true);

    EXPECT_EQ (recorder.blocks, 0);
    EXPECT_EQ (bypassedBlocks, std::vector<std::uint64_t> (4, blockSize));
    for (std::size_t t = 0; t < left.size(); ++t)
    {
        const float expected = t < blockSize ? 0.0f : static_cast<float> (t - blockSize + 1);
        ASSERT_EQ (left[t], expected) << t;
        ASSERT_EQ (right[t], -expected) << t;
    }
}

TEST (BlockFifo, ProcessNeitherAllocatesNorLocks)
{
    Recorder recorder;
    BlockFifo fifo (blockSize, recorder.doubler());
    std::vector<float> left (3 * blockSize, 0.5f), right (3 * blockSize, 0.5f);
    float* channels[2] = { left.data(), right.data() };
    // Eight calls of 128 complete two blocks, so the callback runs inside the checked stretch.
    EXPECT_REALTIME_SAFE (for (int i = 0; i < 8; ++i) fifo.process (channels, 128, false));
    EXPECT_REALTIME_SAFE (fifo.process (channels, left.size(), false));
    EXPECT_REALTIME_SAFE (fifo.process (channels, blockSize, true));
}

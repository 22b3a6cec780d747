/*
 * Checks a block convolution against direct convolution in double precision, for a fixed response
 * and for one replaced while the signal runs. Blocks of n samples go through process in place and
 * with no added latency, so output and reference are compared at the same index. A replacement
 * keeps an order: reserveStagedResponse first, then stageImpulseResponse in slices until
 * getPartitionCount partitions are in, then commitStagedResponse. After that, getSwitchBlockCount
 * blocks pass before the output must match the new response.
 */
#include "dsp/StaggeredConvolution.h"

#include "tests/dsp/SignalTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using fenvox::kdsp::StaggeredConvolution;
using nello::test::randomSignal;
using nello::test::viewOf;

namespace
{
/** Relative RMS distance of actual from the direct convolution of x with h, over samples
    [from, to), in double precision. */
double errorAgainstDirect (const std::vector<float>& x,
                           const std::vector<float>& h,
                           const std::vector<float>& actual,
                           std::size_t from,
                           std::size_t to)
{
    // Input before sample 0 counts as silence, hence k <= n. Input before from still enters the
    // sums through x[n - k]; only the errors there are left out.
    double error = 0.0, reference = 0.0;
    for (std::size_t n = from; n < to; ++n)
    {
        double expected = 0.0;
        for (std::size_t k = 0; k < h.size() && k <= n; ++k)
            expected += static_cast<double> (h[k]) * static_cast<double> (x[n - k]);
        error += (actual[n] - expected) * (actual[n] - expected);
        reference += expected * expected;
    }
    // With a silent reference, as for an empty response, the ratio would be 0 / 0, so the absolute
    // error is returned. A NaN in the checked range of actual makes the result NaN, which fails
    // EXPECT_LT.
    return reference > 0.0 ? std::sqrt (error / reference) : std::sqrt (error);
}

/** Runs x through the convolution in place, block by block; before block b, atBlock (b) runs. */
template <typename AtBlock>
std::vector<float>
run (StaggeredConvolution& convolution, const std::vector<float>& x, std::uint64_t n, AtBlock atBlock)
{
    // x.size() must be a multiple of n, because the last copy_n reads a whole block.
    std::vector<float> out (x.size()), block (n);
    for (std::uint64_t b = 0; b * n < x.size(); ++b)
    {
        atBlock (b);
        std::copy_n (x.begin() + static_cast<std::ptrdiff_t> (b * n), n, block.begin());
        convolution.process (viewOf (block));
        std::copy_n (block.begin(), n, out.begin() + static_cast<std::ptrdiff_t> (b * n));
    }
    return out;
}
} // namespace

TEST (StaggeredConvolution, MatchesDirectConvolutionForEveryShapeOfSplit)
{
    struct Case
    {
        const char* what;
        std::uint64_t n;
        std::uint64_t length;
        std::uint64_t stagger;
        std::uint64_t segments;
    };
    // In these rows the stagger is 512 / n cut to a whole number and kept within 1 and 64: 100
    // gives 5, 1024 gives 1, and 4 gives 64 instead of 128.
    const Case cases[] = {
        { "head only", 64, 300, 8, 0 },
        { "head and one short segment", 64, 449, 8, 1 },
        { "segments fewer than the stagger", 64, 2000, 8, 4 },
        { "every segment, the last one part empty", 64, 8000, 8, 8 },
        { "a block size not dividing 512", 100, 7777, 5, 5 },
        { "the largest stagger", 4, 3000, 64, 11 },
        { "one plain segment", 1024, 3000, 1, 1 },
        { "no response", 64, 0, 8, 0 },
    };
    std::uint32_t seed = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StaggeredConvolution convolution (c.n, c.length);
        EXPECT_EQ (convolution.getStagger(), c.stagger);
        EXPECT_EQ (convolution.getSegmentCount(), c.segments);
        std::vector<float> h = randomSignal (c.length, seed++);
        convolution.setImpulseResponse (viewOf (h));

        // The input outlasts the response by a margin that grows with the stagger. For n 64 and
        // length 300 that is 5 + 16 + 3 = 24 blocks.
        const std::uint64_t blocks = (c.length + c.n - 1) / c.n + 2 * c.stagger + 3;
        const auto x = randomSignal (blocks * c.n, seed++);
        const auto out = run (convolution, x, c.n, [] (std::uint64_t) {});
        EXPECT_LT (errorAgainstDirect (x, h, out, 0, out.size()), 1e-5);
    }
}

TEST (StaggeredConvolution, AStagedResponseReadsOnlyItsSlicesAndSoundsInFullAfterTheSwitchBlocks)
{
    // Staged in uneven slices while the old response plays, each slice from a response whose
    // samples past the slice are still NaN (as a response shaped slice by slice is): a read past
    // a slice would reach the output.
    constexpr std::uint64_t n = 64;
    constexpr std::uint64_t length = 6000;
    StaggeredConvolution convolution (n, length);
    convolution.reserveStagedResponse();
    auto first = randomSignal (length, 11);
    const auto later = randomSignal (length, 12);
    convolution.setImpulseResponse (viewOf (first));

    const std::uint64_t partitions = convolution.getPartitionCount();
    const std::uint64_t commitBlock = 300;
    const std::uint64_t switchBlocks = convolution.getSwitchBlockCount();
    ASSERT_EQ (switchBlocks, 7u);
    std::vector<float> staging (length, std::numeric_limits<float>::quiet_NaN());
    std::uint64_t staged = 0;
    const auto x = randomSignal ((commitBlock + length / n + 20) * n, 13);
    const auto out = run (convolution, x, n, [&] (std::uint64_t block) {
        if (block >= 200 && staged < partitions)
        {
            // Slices vary from 1 to 13 partitions of n samples. Block 200 gives 1 + 200 % 13 = 6,
            // which stages samples 0 to 383, and block 201 adds 7 more.
            const std::uint64_t count = std::min<std::uint64_t> (1 + block % 13, partitions - staged);
            const auto until = std::min<std::uint64_t> ((staged + count) * n, length);
            std::copy (later.begin() + static_cast<std::ptrdiff_t> (staged * n),
                       later.begin() + static_cast<std::ptrdiff_t> (until),
                       staging.begin() + static_cast<std::ptrdiff_t> (staged * n));
            EXPECT_REALTIME_SAFE (convolution.stageImpulseResponse (viewOf (staging), staged, count));
            staged += count;
        }
        if (block == commitBlock)
        {
            // A failed ASSERT leaves only the lambda, not the test, so the remaining blocks would
            // run without a commit.
            ASSERT_EQ (staged, partitions);
            EXPECT_REALTIME_SAFE (convolution.commitStagedResponse());
        }
    });

    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return std::isfinite (s); }));
    EXPECT_LT (errorAgainstDirect (x, first, out, 0, commitBlock * n), 1e-5) << "the old response plays on";
    // Starts at block 300 + 7 = 307. The reference applies the new response to the whole input, so
    // what was played before the commit must sound through it as well. The switch blocks
    // themselves are only checked to be finite.
    EXPECT_LT (errorAgainstDirect (x, later, out, (commitBlock + switchBlocks) * n, out.size()), 1e-5);
}

TEST (StaggeredConvolution, ProcessesStagesAndCommitsWithoutAllocatingOrLocking)
{
    constexpr std::uint64_t n = 32;
    StaggeredConvolution convolution (n, 4000);
    convolution.reserveStagedResponse();
    auto response = randomSignal (4000, 3);
    auto block = randomSignal (n, 4);
    // The second loop runs on after the commit so that the switch blocks are covered too.
    EXPECT_REALTIME_SAFE ({
        for (int i = 0; i < 40; ++i)
            convolution.process (viewOf (block));
        convolution.stageImpulseResponse (viewOf (response), 0, convolution.getPartitionCount());
        convolution.commitStagedResponse();
        for (int i = 0; i < 40; ++i)
            convolution.process (viewOf (block));
    });
}

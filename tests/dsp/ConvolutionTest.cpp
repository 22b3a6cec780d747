/*
 * Checks a block-based convolution with impulse responses of up to a fixed length against a direct
 * double-precision sum. convolutionError() does the main work: it feeds random blocks through one
 * Convolution, can swap the response on the way, and collects the error in an ErrorMeter. Smaller
 * tests use hand-computed outputs to fix the rules for short or oversized views, responses that
 * are cut or cleared, and staged changes. The object keeps its input history from block to block,
 * also across a new response, so the order of calls shapes the result.
 */
#include "dsp/Convolution.h"

#include "tests/dsp/SignalTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

using fenvox::kdsp::Convolution;
using nello::test::randomSignal;
using nello::test::viewOf;

namespace
{
// Direct convolution in double precision: y[n] = sum h[k] x[n - k].
double directSample (const std::vector<float>& x, const std::vector<float>& h, std::uint64_t n)
{
    double sum = 0.0;
    for (std::uint64_t k = 0; k < h.size() && k <= n; ++k)
        sum += static_cast<double> (h[k]) * static_cast<double> (x[n - k]);
    return sum;
}

// Adds up squared error and squared reference over the whole run, so single samples near zero do
// not inflate the ratio.
struct ErrorMeter
{
    double error = 0.0;
    double reference = 0.0;

    void add (double expected, float actual)
    {
        error += (actual - expected) * (actual - expected);
        reference += expected * expected;
    }
    // With a silent reference there is nothing to divide by, so the root of the summed squared
    // error is returned as it is.
    double relativeRms() const { return reference > 0.0 ? std::sqrt (error / reference) : std::sqrt (error); }
};

// Runs x through the convolution block by block; the response changes to `later` (when given)
// before block `switchBlock`. Returns the relative RMS error against the direct convolution.
double convolutionError (std::uint64_t n,
                         const std::vector<float>& first,
                         const std::vector<float>* later,
                         std::uint64_t switchBlock,
                         std::uint64_t blocks,
                         std::uint32_t seed)
{
    // The capacity has to hold the longer of the two responses, because it is fixed at
    // construction and longer ones are cut.
    const std::uint64_t length = std::max (first.size(), later != nullptr ? later->size() : std::size_t { 0 });
    Convolution convolution (n, length);
    std::vector<float> response = first;
    convolution.setImpulseResponse (viewOf (response));

    const std::vector<float> x = randomSignal (blocks * n, seed);
    std::vector<float> block (n);
    ErrorMeter meter;
    for (std::uint64_t b = 0; b < blocks; ++b)
    {
        if (later != nullptr && b == switchBlock)
        {
            response = *later;
            convolution.setImpulseResponse (viewOf (response));
        }
        // process() works in place here: the block carries the input in and the output out, so it
        // is refilled from x each time.
        std::copy (x.begin() + static_cast<std::ptrdiff_t> (b * n),
                   x.begin() + static_cast<std::ptrdiff_t> ((b + 1) * n), block.begin());
        convolution.process (viewOf (block));

        // A new response applies to the past input as well, so from the switch on the reference
        // uses it for the entire sum, not just for samples that arrive later.
        const std::vector<float>& h = later != nullptr && b >= switchBlock ? *later : first;
        for (std::uint64_t i = 0; i < n; ++i)
            meter.add (directSample (x, h, b * n + i), block[i]);
    }
    return meter.relativeRms();
}

// The blocks are a private copy that is overwritten with output and joined into one vector. The
// convolution keeps its history, so a second call continues where the first one ended.
std::vector<float> processBlocks (Convolution& convolution, std::vector<std::vector<float>> blocks)
{
    std::vector<float> out;
    for (auto& block : blocks)
    {
        convolution.process (viewOf (block));
        out.insert (out.end(), block.begin(), block.end());
    }
    return out;
}

void expectSamplesNear (const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A size mismatch returns from this helper before the loop could index past the shorter
    // vector; the calling test continues.
    ASSERT_EQ (actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-6f) << "sample " << i;
}
} // namespace

TEST (Convolution, MatchesDirectConvolution)
{
    struct Case
    {
        std::uint64_t n;
        std::uint64_t length;
    };
    const Case cases[] = {
        { 1, 7 },      { 4, 3 },      { 16, 5 },   // L < N
        { 16, 16 },    { 16, 48 },    { 64, 256 }, // L = k N
        { 16, 49 },    { 64, 129 },   { 4, 1 },    // L = k N + 1
        { 128, 1000 }, { 512, 3000 }, { 32, 777 },
    };
    std::uint32_t seed = 1;
    for (const auto& c : cases)
    {
        const std::vector<float> h = randomSignal (c.length, seed++);
        // The rounded-up partition count plus three blocks, so the whole response is in use before
        // the run ends: L = 49 with N = 16 gives 4 + 3 = 7 blocks.
        const std::uint64_t blocks = (c.length + c.n - 1) / c.n + 3;
        EXPECT_LT (convolutionError (c.n, h, nullptr, 0, blocks, seed++), 1e-5) << "N " << c.n << ", L " << c.length;
    }
}

TEST (Convolution, NewResponseAppliesToTheKeptInputHistory)
{
    struct Case
    {
        std::uint64_t n;
        std::uint64_t length;
        std::uint64_t switchBlock;
    };
    // In the first row the 5 partitions have all seen input by block 7. In the last one the
    // response spans 10 partitions and the switch comes after a single block, while most of the
    // history is still empty.
    const Case cases[] = { { 16, 80, 7 }, { 64, 129, 4 }, { 8, 8, 3 }, { 32, 300, 1 } };
    std::uint32_t seed = 100;
    for (const auto& c : cases)
    {
        const std::vector<float> first = randomSignal (c.length, seed++);
        const std::vector<float> later = randomSignal (c.length, seed++);
        const std::uint64_t blocks = c.switchBlock + (c.length + c.n - 1) / c.n + 2;
        EXPECT_LT (convolutionError (c.n, first, &later, c.switchBlock, blocks, seed++), 1e-5)
            << "N " << c.n << ", L " << c.length << ", switched before block " << c.switchBlock;
    }
}

TEST (Convolution, AResponseStagedInSlicesPlaysOnlyOnceCommittedAndThenAsIfSetAtOnce)
{
    constexpr std::uint64_t n = 32;
    const std::uint64_t length = 10 * n + 5; // 11 partitions
    auto first = randomSignal (length, 7);
    // 285 samples fill 9 of the 11 partitions, so the last two must be staged as zeros.
    auto later = randomSignal (length - 40, 8); // shorter: the staged tail must come out zero
    const auto input = randomSignal (40 * n, 9);

    Convolution atOnce (n, length), staged (n, length), unstaged (n, length);
    // Called up front and outside the realtime checks; without it, staging and committing have no
    // effect, as the third object shows.
    staged.reserveStagedResponse();
    for (auto* c : { &atOnce, &staged, &unstaged })
        c->setImpulseResponse (viewOf (first));
    unstaged.stageImpulseResponse (viewOf (later), 0, 11); // without a staging set: ignored
    unstaged.commitStagedResponse();

    constexpr std::uint64_t switchBlock = 12;
    std::vector<float> a (n), b (n), u (n);
    for (std::uint64_t block = 0; block < 40; ++block)
    {
        if (block >= switchBlock - 4 && block < switchBlock)
        {
            // Four slices of three partitions, staged before blocks 8 to 11, start at 0, 3, 6 and
            // 9. The last one asks for one partition more than the 11 that exist, which must be
            // tolerated.
            EXPECT_REALTIME_SAFE (staged.stageImpulseResponse (viewOf (later), (block - (switchBlock - 4)) * 3, 3));
        }
        if (block == switchBlock)
        {
            atOnce.setImpulseResponse (viewOf (later));
            EXPECT_REALTIME_SAFE (staged.commitStagedResponse());
        }
        // All three read the same input, so the form of process() with a separate output must
        // leave it unmodified.
        for (auto [c, out] : { std::pair { &atOnce, &a }, std::pair { &staged, &b }, std::pair { &unstaged, &u } })
            c->process ({ const_cast<float*> (input.data() + block * n), n }, viewOf (*out));
        ASSERT_EQ (a, b) << "block " << block;
        // Until the commit, the object with staged data must sound exactly like the one that never
        // gets a new response.
        if (block < switchBlock)
        {
            ASSERT_EQ (u, b) << "block " << block;
        }
    }
    // Compares the last block: the unstaged object still plays the first response, so the switch
    // did change the output of the others.
    EXPECT_NE (a, u);
}

TEST (Convolution, PartitionCountIsTheRoundedUpQuotientAndAtLeastOne)
{
    struct Case
    {
        std::uint64_t n;
        std::uint64_t length;
        std::uint64_t partitions;
    };
    // The quotient is rounded up, 9 / 4 to 3 and 288000 / 512 = 562.5 to 563, and an empty
    // response still gets one partition.
    const Case cases[] = {
        { 4, 9, 3 },
        { 4, 8, 2 },
        { 4, 0, 1 },
        { 4, 1, 1 },
        { 512, 288000, 563 },
        { 1, 5, 5 },
        // Past 2^24 samples the float quotient rounds down; the response still fits.
        { 1, 16777217, 16777217 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Convolution::computePartitionCount (c.n, c.length), c.partitions)
            << "N " << c.n << ", L " << c.length;

    EXPECT_EQ (Convolution (4, 9).getPartitionCount(), 3u);
}

TEST (Convolution, BlockSizeZeroIsRejected)
{
    try
    {
        // The size is refused in the constructor, so no object with a block size of 0 can exist.
        // Reaching FAIL() means that nothing was thrown.
        Convolution convolution (0, 16);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ (e.what(), "Convolution: block size must not be 0");
    }
}

TEST (Convolution, SmallResponsesGiveTheirExactEffect)
{
    struct Case
    {
        const char* name;
        std::vector<float> response;
        std::vector<float> expected; // for the input blocks {1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}
    };
    // The closing block of zeros brings out the tail: for the average, sample 8 is 0.5 * 0 + 0.5 *
    // 8 = 4.
    const Case cases[] = {
        { "identity", { 1.0f }, { 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0 } },
        { "one block of delay", { 0, 0, 0, 0, 1 }, { 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "two-point average", { 0.5f, 0.5f }, { 0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 4, 0, 0, 0 } },
        { "gain and offset", { 0, 0, -2 }, { 0, 0, -2, -4, -6, -8, -10, -12, -14, -16, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A capacity of at least 5 with blocks of 4 makes two partitions, so the delay's single
        // tap at index 4 is the first sample of the second one.
        Convolution convolution (4, std::max<std::uint64_t> (c.response.size(), 5));
        std::vector<float> response = c.response;
        convolution.setImpulseResponse (viewOf (response));
        expectSamplesNear (processBlocks (convolution, { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 0, 0, 0, 0 } }), c.expected);
    }
}

TEST (Convolution, ShortInputIsReadAsZerosAndNothingPastItsEnd)
{
    Convolution convolution (4, 8);
    std::vector<float> response = { 0, 0, 0, 0, 1 };
    convolution.setImpulseResponse (viewOf (response));

    // The view below covers just the first two samples; the sevens lie past its end and would
    // appear in the next block if they were read.
    std::vector<float> input = { 1, 2, 7, 7 };
    std::vector<float> output = { 9, 9, 9, 9 };
    convolution.process ({ input.data(), 2 }, viewOf (output));
    EXPECT_EQ (output, (std::vector<float> { 0, 0, 9, 9 })) << "only min(input, output) samples are written";

    std::vector<float> next = { 0, 0, 0, 0 };
    convolution.process (viewOf (next));
    // The delayed block shows what was stored: the two samples given and zeros for the missing
    // ones.
    expectSamplesNear (next, { 1, 2, 0, 0 });

    // An empty input is a block of zeros.
    std::vector<float> silent (4, 5.0f);
    // With no input samples, min (0, 4) = 0 outputs are written, so the fives stay.
    convolution.process ({}, viewOf (silent));
    EXPECT_EQ (silent, (std::vector<float> (4, 5.0f)));
}

TEST (Convolution, WritesAtMostOneBlockOfOutput)
{
    Convolution convolution (4, 1);
    std::vector<float> response = { 1.0f };
    convolution.setImpulseResponse (viewOf (response));

    // Two blocks' worth of samples in one call: the first four are processed, and the nines after
    // them show that the rest of the output is left alone.
    std::vector<float> input = { 1, 2, 3, 4, 5, 6, 7, 8 };
    std::vector<float> output (8, 9.0f);
    convolution.process (viewOf (input), viewOf (output));
    expectSamplesNear (output, { 1, 2, 3, 4, 9, 9, 9, 9 });
}

TEST (Convolution, ResponseStoreIsCutAndClearedToItsSize)
{
    Convolution convolution (4, 8);
    // Twelve taps meet a capacity of eight, so an impulse gives eight ones and then zeros. Feeding
    // three blocks also pushes the impulse out of reach before the next response is set.
    std::vector<float> tooLong (12, 1.0f);
    convolution.setImpulseResponse (viewOf (tooLong));
    expectSamplesNear (processBlocks (convolution, { { 1, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }),
                       { 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0 });

    // A shorter response replaces the whole old one: no tail of the longer one survives.
    std::vector<float> shorter = { 0.0f, 0.25f };
    convolution.setImpulseResponse (viewOf (shorter));
    expectSamplesNear (processBlocks (convolution, { { 1, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }),
                       { 0, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });

    // An empty response clears the store, so the output is silence and not the previous filter.
    convolution.setImpulseResponse ({});
    expectSamplesNear (processBlocks (convolution, { { 1, 2, 3, 4 } }), { 0, 0, 0, 0 });
}

TEST (Convolution, ProcessAndResponseChangesAreRealtimeSafe)
{
    Convolution convolution (256, 3000);
    std::vector<float> response = randomSignal (3000, 5);
    std::vector<float> input = randomSignal (256, 6);
    std::vector<float> output (256);

    // Runs before any response has been set, so this state must be free of allocations as well.
    EXPECT_REALTIME_SAFE (convolution.process (viewOf (input), viewOf (output)));
    EXPECT_REALTIME_SAFE (convolution.setImpulseResponse (viewOf (response)));
    // 3000 samples at N = 256 make 12 partitions, so 20 blocks go beyond the length of the stored
    // history.
    EXPECT_REALTIME_SAFE ({
        for (int i = 0; i < 20; ++i)
            convolution.process (viewOf (input));
    });
}

TEST (Convolution, ConvolutionsCanBeBuiltOnSeveralThreadsAtOnce)
{
    constexpr int threadCount = 6;
    // Preset to 1.0, far above the limit, so a thread that left no result would fail the check.
    // Each thread writes just its own element, which needs no lock.
    std::vector<double> errors (threadCount, 1.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back ([t, &errors] {
            double worst = 0.0;
            for (int round = 0; round < 4; ++round)
            {
                // Sizes rotate through 32, 64, 128 and 256, offset by thread. With six threads
                // some begin with the same size, such as 0 and 4 with 32, while others differ.
                const std::uint64_t n = std::uint64_t { 32 } << ((t + round) % 4);
                const std::vector<float> h = randomSignal (3 * n + 1, static_cast<std::uint32_t> (t * 10 + round));
                worst = std::max (worst, convolutionError (n, h, nullptr, 0, 6,
                                                           static_cast<std::uint32_t> (t * 10 + round + 500)));
            }
            errors[static_cast<std::size_t> (t)] = worst;
        });
    // The join must come before the errors are read; it makes the threads' writes visible here and
    // keeps the expectations on the main thread.
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        EXPECT_LT (errors[static_cast<std::size_t> (t)], 1e-5) << "thread " << t;
}

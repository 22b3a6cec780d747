/*
 * Tests the two pieces used when one engine is swapped for another: Ramp, which produces fade
 * gains block by block, and AtomicCache, which holds at most one number for another thread to
 * collect. The ramp tests step through Top, Ramping and Bottom with values exact enough to compare
 * directly, and pin down when the state changes. The cache tests cover replacing, consuming and
 * conditionally discarding a value, first on one thread and then with two threads racing.
 */
#include "plugin/core/handover/AtomicCache.h"
#include "plugin/core/handover/Ramp.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace
{
using fenvox::reverb::core::AtomicCache;
using fenvox::reverb::core::Ramp;
using fenvox::reverb::core::RampState;

// Copies blockSize gains even when n is smaller, so a test can also inspect the part after the
// requested samples. The copy matters because the pointer refers to the ramp's own storage, which
// a later call may overwrite.
std::vector<float> take (Ramp& ramp, std::uint64_t n, std::size_t blockSize)
{
    const float* gains = ramp.getGains (n);
    return { gains, gains + blockSize };
}

TEST (Ramp, FadeOfLengthTwoGoesDownAsTheSquareAndStopsAtBottom)
{
    Ramp ramp (2, 6);
    EXPECT_EQ (ramp.getState(), RampState::Top);
    ramp.startRampDown();
    EXPECT_EQ (ramp.getState(), RampState::Ramping);
    // The position moves by 1/2 per sample through 1, 0.5 and 0, and the gain is its square: 1,
    // 0.25, 0. The rest of the block stays at the end value.
    EXPECT_EQ (take (ramp, 6, 6), (std::vector<float> { 1.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f }));
    EXPECT_EQ (ramp.getState(), RampState::Bottom);

    ramp.startRampUp();
    EXPECT_EQ (take (ramp, 6, 6), (std::vector<float> { 0.0f, 0.25f, 1.0f, 1.0f, 1.0f, 1.0f }));
    EXPECT_EQ (ramp.getState(), RampState::Top);
}

TEST (Ramp, FadeEndingMidBlockChangesStateInThatCall)
{
    Ramp ramp (4, 4);
    ramp.startRampDown();
    // With length 4 the positions are 1, 0.75, 0.5, 0.25 and 0. The second sample is therefore
    // 0.75 squared, or 0.5625.
    EXPECT_EQ (take (ramp, 2, 4)[1], 0.5625f);
    EXPECT_EQ (ramp.getState(), RampState::Ramping);
    // The fade carries on from position 0.5 and ends inside this block, so the state must already
    // be Bottom when the call returns.
    const auto second = take (ramp, 4, 4);
    EXPECT_EQ (second, (std::vector<float> { 0.25f, 0.0625f, 0.0f, 0.0f }));
    EXPECT_EQ (ramp.getState(), RampState::Bottom);
}

TEST (Ramp, IdleStatesFillTheWholeBuffer)
{
    Ramp ramp (10, 8);
    // Three samples are requested, yet all eight must be 1, since an idle ramp fills its whole
    // buffer.
    EXPECT_EQ (take (ramp, 3, 8), std::vector<float> (8, 1.0f));
    ramp.startRampDown();
    // Two blocks of eight give 16 samples, enough to finish a fade of length 10.
    for (int i = 0; i < 2; ++i)
        ramp.getGains (8);
    ASSERT_EQ (ramp.getState(), RampState::Bottom);
    EXPECT_EQ (take (ramp, 1, 8), std::vector<float> (8, 0.0f));
}

TEST (Ramp, LongFadesEndOnTheSampleTheFloatPositionReaches)
{
    // length, the sample (1-based) on which the end is reached
    const std::pair<std::uint64_t, std::uint64_t> cases[] = { { 4410, 4411 }, { 9600, 9600 } };
    for (const auto& [length, endSample] : cases)
    {
        for (const bool down : { true, false })
        {
            // A block size of 1 makes each call advance one sample, so the loop count is the exact
            // sample on which the state changes. A fade of 4410 needs one sample more than its
            // length because repeated float steps leave the position slightly short of the end.
            Ramp ramp (length, 1);
            ramp.startRampDown();
            if (! down)
            {
                // A fade up can start only from Bottom, so a complete fade down is run first and
                // not counted.
                while (ramp.getState() != RampState::Bottom)
                    ramp.getGains (1);
                ramp.startRampUp();
            }
            std::uint64_t samples = 0;
            // The bound of twice the length makes a fade that never ends fail the count below
            // instead of looping forever.
            while (ramp.getState() == RampState::Ramping && samples < 2 * length)
            {
                ramp.getGains (1);
                ++samples;
            }
            EXPECT_EQ (samples, endSample) << length << (down ? " down" : " up");
            EXPECT_EQ (ramp.getState(), down ? RampState::Bottom : RampState::Top);
        }
    }
}

TEST (Ramp, StartsInTheWrongStateThrowAndChangeNothing)
{
    Ramp ramp (2, 2);
    // Checks type and text together: no exception is reported as a failure, and the message must
    // match exactly.
    auto expectMessage = [] (auto&& call, const char* message) {
        try
        {
            call();
            ADD_FAILURE() << "expected std::runtime_error: " << message;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ (e.what(), message);
        }
    };
    const char* upMessage = "Ramp up should be started when the state is Bottom";
    const char* downMessage = "Ramp down should be started when the state is Top";

    expectMessage ([&] { ramp.startRampUp(); }, upMessage);
    EXPECT_EQ (ramp.getState(), RampState::Top);
    ramp.startRampDown();
    expectMessage ([&] { ramp.startRampDown(); }, downMessage);
    expectMessage ([&] { ramp.startRampUp(); }, upMessage);
    EXPECT_EQ (ramp.getState(), RampState::Ramping);
    // Two samples complete a fade of length 2, which moves the state to Bottom, where a second
    // fade down is refused as well.
    ramp.getGains (2);
    expectMessage ([&] { ramp.startRampDown(); }, downMessage);
    EXPECT_EQ (ramp.getState(), RampState::Bottom);
}

TEST (Ramp, GainsAreRealtimeSafeAndNeverWritePastTheBlock)
{
    Ramp ramp (100, 16);
    ramp.startRampDown();
    const float* gains = nullptr;
    // Asks for 64 samples from a ramp built for blocks of 16, so the request has to be cut to the
    // block size.
    EXPECT_REALTIME_SAFE (gains = ramp.getGains (64));
    // Sample 15 lies 15 steps of 1/100 below the top, at 0.85, and squares to 0.7225. The
    // tolerance absorbs the rounding of the repeated steps.
    EXPECT_NEAR (gains[15], 0.85f * 0.85f, 1e-5f);
    EXPECT_EQ (ramp.getState(), RampState::Ramping);
}

TEST (AtomicCache, KeepsTheLatestStoreUntilConsumed)
{
    AtomicCache cache;
    EXPECT_FALSE (cache.hasValue());
    cache.store (5);
    cache.store (7);
    EXPECT_TRUE (cache.hasValue());
    EXPECT_EQ (cache.consume(), 7u);
    EXPECT_FALSE (cache.hasValue());

    // Zero is an ordinary value, so it must not be mistaken for an empty cache.
    cache.store (0);
    EXPECT_TRUE (cache.hasValue());
    EXPECT_EQ (cache.consume(), 0u);
}

TEST (AtomicCache, EmptyConsumeAndUnstorableValueThrow)
{
    AtomicCache cache;
    try
    {
        cache.consume();
        FAIL() << "expected std::out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "no value to be consumed");
    }
    cache.store (3);
    // The largest 64-bit number cannot be stored. The refused store must leave the waiting 3 in
    // place, and one below the largest is still accepted.
    EXPECT_THROW (cache.store (std::numeric_limits<std::uint64_t>::max()), std::out_of_range);
    EXPECT_EQ (cache.consume(), 3u);
    cache.store (std::numeric_limits<std::uint64_t>::max() - 1);
    EXPECT_EQ (cache.consume(), std::numeric_limits<std::uint64_t>::max() - 1);
}

TEST (AtomicCache, StoresRacingWithConsumesAreNeverLost)
{
    constexpr std::uint64_t last = 200000;
    AtomicCache cache;
    std::atomic<bool> storing { true };
    std::vector<std::uint64_t> consumed;
    consumed.reserve (last);

    std::thread consumer ([&] {
        for (;;)
        {
            // The flag is read before draining. If it is already false, the final store has
            // happened, so the drain that follows must find it. Reading the flag after the drain
            // could miss a value stored in between.
            const bool more = storing.load();
            // This thread is the sole consumer, so a value seen by hasValue() cannot vanish before
            // consume(), though a newer one may replace it.
            while (cache.hasValue())
                consumed.push_back (cache.consume());
            if (! more)
                break;
        }
    });
    for (std::uint64_t v = 1; v <= last; ++v)
        cache.store (v);
    storing = false;
    consumer.join();

    ASSERT_FALSE (consumed.empty());
    // Values in between may be overwritten before they are collected, so the checks ask for less
    // than a full list: the last one arrives, the order rises and nothing comes out twice.
    EXPECT_EQ (consumed.back(), last);
    EXPECT_TRUE (std::is_sorted (consumed.begin(), consumed.end()));
    EXPECT_EQ (std::adjacent_find (consumed.begin(), consumed.end()), consumed.end()) << "a value was handed out twice";
}
} // namespace

namespace
{
TEST (AtomicCache, DiscardIfEqualEmptiesOnlyForThatValue)
{
    struct Case
    {
        bool stored;
        std::uint64_t value;
        std::uint64_t asked;
        bool discarded;
    };
    const std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    // Covers a match, a match on zero, a different value and an empty cache. Neither 0 nor the
    // unstorable largest number may count as a match when nothing is stored.
    for (const auto& c :
         { Case { true, 4, 4, true }, Case { true, 0, 0, true }, Case { true, 4, 5, false },
           Case { true, largest - 1, largest, false }, Case { false, 0, 0, false }, Case { false, 0, largest, false } })
    {
        AtomicCache cache;
        if (c.stored)
            cache.store (c.value);
        EXPECT_EQ (cache.discardIfEqual (c.asked), c.discarded) << c.value << " asked " << c.asked;
        // A refused discard must leave the value waiting, and the consume below checks that it is
        // unchanged.
        EXPECT_EQ (cache.hasValue(), c.stored && ! c.discarded) << c.value << " asked " << c.asked;
        if (cache.hasValue())
        {
            EXPECT_EQ (cache.consume(), c.value);
        }
    }
}

TEST (AtomicCache, DiscardingRacingWithStoresNeverLosesADifferentValue)
{
    constexpr std::uint64_t last = 200000;
    AtomicCache cache;
    // Zero is stored just this once, and the loop below starts at 1, so at most one discard can
    // succeed. None does if the first store replaces the zero before the other thread gets to it.
    cache.store (0);
    std::atomic<bool> storing { true };
    std::atomic<int> discards { 0 };

    std::thread discarder ([&] {
        while (storing.load())
            if (cache.discardIfEqual (0))
                ++discards;
    });
    for (std::uint64_t v = 1; v <= last; ++v)
        cache.store (v);
    storing = false;
    discarder.join();

    EXPECT_LE (discards.load(), 1);
    // Comparing and emptying must happen as one step. Otherwise a store landing between them would
    // be wiped out, and the last value could be missing here.
    ASSERT_TRUE (cache.hasValue());
    EXPECT_EQ (cache.consume(), last);
}
} // namespace

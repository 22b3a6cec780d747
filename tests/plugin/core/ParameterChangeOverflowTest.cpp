/*
 * Checks the bounded queue for parameter changes, first on one thread for order, refusal when full
 * and reuse of slots, then with three producers and one consumer. Values are numbered so that each
 * popped entry shows by itself whether anything was lost, repeated or reordered.
 */
#include "plugin/core/handover/ParameterChangeOverflow.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using fenvox::reverb::core::ParameterChange;
using fenvox::reverb::core::ParameterChangeOverflow;

TEST (ParameterChangeOverflow, IsAFifoThatRefusesWhenFull)
{
    auto overflow = std::make_unique<ParameterChangeOverflow>();
    ParameterChange out;
    EXPECT_FALSE (overflow->hasReady());
    EXPECT_FALSE (overflow->pop (out));

    for (std::size_t i = 0; i < ParameterChangeOverflow::capacity; ++i)
        ASSERT_TRUE (overflow->push ({ i, static_cast<float> (i) })) << i;
    bool refused = true;
    // The refused entry must also leave no trace: the loop below expects 0 as the next id, and
    // 9999 at no point after the accepted ones.
    EXPECT_REALTIME_SAFE (refused = ! overflow->push ({ 9999, 0.0f }));
    EXPECT_TRUE (refused);

    // Keeps the queue full while going round it three times. Each pop frees the slot for one push,
    // so popping 0 lets 1000000 in, which comes out first in the next round.
    for (std::size_t round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < ParameterChangeOverflow::capacity; ++i)
        {
            ASSERT_TRUE (overflow->hasReady());
            ASSERT_TRUE (overflow->pop (out));
            ASSERT_EQ (out.idHash, round * 1000000 + i);
            ASSERT_TRUE (overflow->push ({ (round + 1) * 1000000 + i, 0.0f }));
        }
}

TEST (ParameterChangeOverflow, KeepsEachProducersOrderUnderContention)
{
    constexpr std::uint64_t perProducer = 50000;
    auto overflow = std::make_unique<ParameterChangeOverflow>();
    std::atomic<int> finished { 0 };

    auto produce = [&] (std::uint64_t producer) {
        // Counts from 1 because the consumer starts from 0 and expects each value to be one above
        // the last. A full queue is retried with the same value, which keeps the order.
        for (std::uint64_t i = 1; i <= perProducer; ++i)
            while (! overflow->push ({ producer, static_cast<float> (i) }))
                std::this_thread::yield();
        ++finished;
    };
    // The producer number is sent as the id hash and also serves as the index into the consumer's
    // last values.
    std::thread a (produce, 0), b (produce, 1), c (produce, 2);

    std::vector<float> last (3, 0.0f);
    std::uint64_t popped = 0;
    ParameterChange change;
    while (popped < 3 * perProducer)
    {
        // An empty queue only means that the producers are behind, so the loop tries again.
        if (! overflow->pop (change))
            continue;
        ++popped;
        EXPECT_EQ (change.value, last[change.idHash] + 1.0f) << "producer " << change.idHash;
        last[change.idHash] = change.value;
    }
    a.join();
    b.join();
    c.join();
    EXPECT_EQ (finished, 3);
    EXPECT_FALSE (overflow->hasReady());
}
} // namespace

/*
 * Tests a set of listener pointers that is notified on one thread while others add and remove. The
 * first three cases run on one thread and check membership, call order and real-time safety. The
 * last two run real threads and check that remove returns only once no call can still be using the
 * listener. Most rounds go through callAll, which reports how many listeners one round reached and
 * leaves a running count in each of them.
 */
#include "plugin/core/values/ConcurrentListenerSet.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using fenvox::reverb::ConcurrentListenerSet;

struct Listener
{
    // Atomic because two notifier threads can raise the same listener's count at once in the last
    // test; a lost increment would break its final equality.
    std::atomic<int> calls { 0 };
};

int callAll (ConcurrentListenerSet<Listener>& set)
{
    int called = 0;
    set.call ([&] (Listener& l) {
        ++l.calls;
        ++called;
    });
    return called;
}

TEST (ConcurrentListenerSet, HoldsEachListenerOnceAndGrowsBeyondOneBlock)
{
    ConcurrentListenerSet<Listener> set;
    std::vector<Listener> listeners (20);
    for (auto& l : listeners)
    {
        // The second add must change nothing, or the round below would count 40 calls instead of
        // 20.
        set.add (&l);
        set.add (&l);
    }
    // A stored null would be dereferenced by the callback in the next round.
    set.add (nullptr);
    EXPECT_EQ (callAll (set), 20);

    // Takes out the ten even indexes, so those stay at one call while the odd ones get a second.
    for (std::size_t i = 0; i < listeners.size(); i += 2)
        set.remove (&listeners[i]);
    EXPECT_EQ (callAll (set), 10);
    for (std::size_t i = 0; i < listeners.size(); ++i)
        EXPECT_EQ (listeners[i].calls, i % 2 == 0 ? 1 : 2) << i;

    Listener late;
    set.add (&late);
    EXPECT_TRUE (set.contains (&late));
    EXPECT_EQ (callAll (set), 11);
}

TEST (ConcurrentListenerSet, NotifyingIsRealtimeSafe)
{
    ConcurrentListenerSet<Listener> set;
    std::vector<Listener> listeners (12);
    for (auto& l : listeners)
        set.add (&l);
    int called = 0;
    EXPECT_REALTIME_SAFE (called = callAll (set));
    EXPECT_EQ (called, 12);
}

TEST (ConcurrentListenerSet, CallsNewestFirstWhenAskedAndRealtimeSafely)
{
    ConcurrentListenerSet<Listener> set;
    std::vector<Listener> listeners (11);
    for (auto& l : listeners)
        set.add (&l);
    // Slots freed and refilled, in a second block of slots as well: the order is that of adding.
    set.remove (&listeners[2]);
    set.remove (&listeners[9]);
    set.add (&listeners[9]);
    set.add (&listeners[2]);
    set.add (&listeners[5]);

    std::vector<const Listener*> order;
    // Reserved up front, since a growing vector would allocate inside the checked round and fail
    // it for the wrong reason.
    order.reserve (listeners.size());
    EXPECT_REALTIME_SAFE (set.callNewestFirst ([&] (Listener& l) { order.push_back (&l); }));
    // The adds left 0, 1, 3 to 8, 10, 9, 2 in order of age. Adding 5 again did not move it, as it
    // was still in the set. Read backwards, that is this list.
    const std::vector<const Listener*> expected { &listeners[2], &listeners[9], &listeners[10], &listeners[8],
                                                  &listeners[7], &listeners[6], &listeners[5],  &listeners[4],
                                                  &listeners[3], &listeners[1], &listeners[0] };
    EXPECT_EQ (order, expected);

    // A listener that removes another during the round: the removed one is not called.
    order.clear();
    // Listener 10 comes before 7 in this order, so 7 is still ahead when it is removed. The
    // removal runs inside the round itself, so it must not wait for that round to end.
    set.callNewestFirst ([&] (Listener& l) {
        order.push_back (&l);
        if (&l == &listeners[10])
            set.remove (&listeners[7]);
    });
    EXPECT_EQ (order.size(), listeners.size() - 1);
    EXPECT_EQ (std::count (order.begin(), order.end(), &listeners[7]), 0);
}

TEST (ConcurrentListenerSet, RemoveWaitsForACallInProgressOnAnotherThread)
{
    ConcurrentListenerSet<Listener> set;
    Listener listener;
    set.add (&listener);
    std::atomic<bool> inside { false }, release { false }, removed { false };

    std::thread notifier ([&] {
        set.call ([&] (Listener&) {
            inside = true;
            while (! release)
                std::this_thread::yield();
        });
    });
    // The removal must start while the callback is running; started earlier, it would have nothing
    // to wait for.
    while (! inside)
        std::this_thread::yield();

    std::thread remover ([&] {
        set.remove (&listener);
        removed = true;
    });
    // Gives the remover time to return too early. If that thread starts late, removed is still
    // false and the check holds.
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_FALSE (removed) << "remove returned while the listener was still being called";
    // Has to come before the joins: the notifier leaves its callback only when it sees this flag.
    release = true;
    notifier.join();
    remover.join();
    EXPECT_TRUE (removed);
    EXPECT_EQ (callAll (set), 0);
}

TEST (ConcurrentListenerSet, ListenersComeAndGoWhileOthersNotify)
{
    ConcurrentListenerSet<Listener> set;
    Listener resident;
    set.add (&resident);
    std::atomic<bool> running { true };
    std::atomic<int> rounds { 0 };

    std::vector<std::thread> notifiers;
    for (int t = 0; t < 2; ++t)
        notifiers.emplace_back ([&] {
            while (running)
            {
                set.call ([] (Listener& l) { ++l.calls; });
                ++rounds;
            }
        });

    for (int i = 0; i < 2000; ++i)
    {
        auto visitor = std::make_unique<Listener>();
        set.add (visitor.get());
        set.remove (visitor.get());
        // Destroying it now is safe only because remove waited for every call in progress.
    }
    running = false;
    for (auto& t : notifiers)
        t.join();
    // The resident is in the set during every round, so each round adds exactly one call,
    // whichever visitors came and went.
    EXPECT_EQ (resident.calls, rounds.load());
}
} // namespace

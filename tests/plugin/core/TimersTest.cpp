/*
 * Exercises two timer-driven helpers: one pings its listeners again and again, the other runs an
 * action once after a start. Tests about behaviour over time pump the message queue, because the
 * timers are delivered from there. Tests about call order or stopping call timerCallback()
 * directly and so do not depend on the clock.
 */
#include "plugin/core/values/DelayedAction.h"
#include "plugin/core/values/Pinger.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using namespace fenvox::reverb;

struct PingCounter : core::IPinger::Listener
{
    PingCounter (std::vector<const void*>& log) : calls (log) {}
    void onPing() override
    {
        // Logged before the hook runs, so a listener that removes itself in its hook still shows
        // up for that ping.
        calls.push_back (this);
        if (hook)
            hook();
    }
    std::vector<const void*>& calls;
    std::function<void()> hook;
};

using TimerTest = nello::test::MessageThreadTest;

TEST_F (TimerTest, PingerRunsFromConstructionWithAtLeastOneMillisecond)
{
    struct Case
    {
        int requested, expected;
    };
    // Requests below one millisecond are raised to 1, so 0 and -5 both give 1, while 100 stays
    // 100.
    for (auto c : { Case { 0, 1 }, Case { -5, 1 }, Case { 1, 1 }, Case { 100, 100 }, Case { 1000, 1000 } })
    {
        Pinger pinger (c.requested);
        EXPECT_TRUE (pinger.isTimerRunning()) << c.requested;
        EXPECT_EQ (pinger.getTimerInterval(), c.expected) << c.requested;
    }
}

TEST_F (TimerTest, PingerPingsOnTheMessageLoopUntilDestroyed)
{
    std::vector<const void*> log;
    PingCounter counter (log);
    {
        Pinger pinger (1);
        pinger.addListener (&counter);
        EXPECT_TRUE (pumpUntil ([&] { return log.size() >= 3; }));
    }
    const auto afterDestruction = log.size();
    // The condition never holds, so this pumps for about 20 ms, ample time for a 1 ms timer to
    // show itself if it were still alive.
    pumpUntil ([] { return false; }, 20);
    EXPECT_EQ (log.size(), afterDestruction);
}

TEST_F (TimerTest, PingerCallsMostRecentFirstAndSkipsListenersRemovedDuringThePing)
{
    Pinger pinger (1000);
    std::vector<const void*> log;
    PingCounter a (log), b (log), c (log);
    pinger.addListener (&a);
    pinger.addListener (&b);
    pinger.addListener (&c);
    // Neither the repeated add nor the null one may leave a trace: c is expected once in the log.
    pinger.addListener (&c);
    pinger.addListener (nullptr);

    // The call order is c, b, a. While c is being called it removes itself and a, so b still runs
    // and a, whose turn had not come, is skipped.
    c.hook = [&] {
        pinger.removeListener (&c);
        pinger.removeListener (&a);
    };
    pinger.timerCallback();
    EXPECT_EQ (log, (std::vector<const void*> { &c, &b }));

    log.clear();
    pinger.timerCallback();
    EXPECT_EQ (log, (std::vector<const void*> { &b }));
}

// The synchronizers register on the thread that builds the processor while the pinger's timer
// already runs on the message thread; ThreadSanitizer sees any unguarded registry.
TEST_F (TimerTest, PingerTakesListenersFromAnotherThreadWhileItPings)
{
    struct Counting : core::IPinger::Listener
    {
        void onPing() override { pings.fetch_add (1); }
        std::atomic<int> pings { 0 };
    };
    // Declared before the pinger so that both listeners outlive it.
    Counting resident, visitor;
    Pinger pinger (1);
    pinger.addListener (&resident);

    std::atomic<bool> done { false };
    std::thread host ([&] {
        for (int i = 0; i < 2000; ++i)
        {
            pinger.addListener (&visitor);
            pinger.removeListener (&visitor);
        }
        done = true;
    });
    // Pumping goes on while the other thread adds and removes, so that pings and registrations
    // overlap. This is an EXPECT because an early return would destroy a thread not yet joined,
    // which terminates the process.
    EXPECT_TRUE (pumpUntil ([&] { return done.load() && resident.pings.load() >= 3; }));
    host.join();
}

TEST_F (TimerTest, DelayedActionRunsOnceAfterStart)
{
    int runs = 0;
    DelayedAction action ([&runs] { ++runs; }, 1);
    EXPECT_FALSE (action.isTimerRunning());

    action.start();
    EXPECT_EQ (action.getTimerInterval(), 1);
    EXPECT_TRUE (pumpUntil ([&] { return runs == 1; }));
    EXPECT_FALSE (action.isTimerRunning());
    pumpUntil ([] { return false; }, 20);
    EXPECT_EQ (runs, 1);

    action.start();
    action.start();
    EXPECT_TRUE (pumpUntil ([&] { return runs == 2; }));
}

TEST_F (TimerTest, DelayedActionStopsItsTimerBeforeRunning)
{
    bool wasRunning = true;
    // Declared first and filled afterwards, because the lambda refers to the pointer and reads it
    // only when it runs.
    std::unique_ptr<DelayedAction> action;
    action = std::make_unique<DelayedAction> ([&] { wasRunning = action->isTimerRunning(); }, 50);
    action->start();
    // Nothing pumps the queue here, so the 50 ms timer cannot run the action ahead of this direct
    // call.
    action->timerCallback();
    EXPECT_FALSE (wasRunning);
}

TEST (DelayedAction, EmptyActionIsRefusedAtConstruction)
{
    EXPECT_THROW (DelayedAction (std::function<void()>(), 10), std::bad_function_call);
}
} // namespace

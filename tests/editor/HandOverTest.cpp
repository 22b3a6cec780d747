/*
 * Checks how a value travels from any thread to the message thread. A request made off the message
 * thread waits, without allocating or locking, until the pumped message loop applies the latest
 * one; a request on the message thread applies at once and drops what waits. Some tests drive
 * MessageThreadHandOver directly, others reach the same behaviour through Showable and
 * DropDownMenu, and the last covers a view that must stay on the message thread. Other threads are
 * joined before a test looks at the results, so the order of events is fixed.
 */
#include "editor/views/DropDownMenu.h"
#include "editor/views/Label.h"
#include "editor/views/MessageThreadHandOver.h"
#include "editor/views/Showable.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <optional>
#include <thread>
#include <vector>

namespace
{
using namespace fenvox::reverb;

// The requests set the two floats to i and -i, so a value mixed from two requests, such as { 4, -3
// }, would not compare equal to the expected one.
struct Position
{
    float x, y;
    bool operator== (const Position& o) const { return x == o.x && y == o.y; }
};

struct RealtimeCounts
{
    std::size_t allocations = 0, locks = 0;
};

/** Runs calls on a thread of its own, as a host's audio or prepare thread would, and counts
    what they allocate and lock there. */
template <typename Calls>
RealtimeCounts onAnotherThread (Calls calls)
{
    RealtimeCounts counts;
    std::thread thread ([&] {
        // The guard is made inside the new thread, so what std::thread allocates to start it stays
        // out of the counts.
        nello::test::RealtimeGuard guard;
        calls();
        counts = { guard.allocations(), guard.locks() };
    });
    // The join makes the counts written in the thread visible here, and keeps what both lambdas
    // capture by reference alive while they run.
    thread.join();
    return counts;
}

class HandOverTest : public nello::test::MessageThreadTest
{
protected:
    /** Lets the message thread run for a few poll intervals. */
    void pumpForAWhile()
    {
        // The condition stays false, so the pump runs for the full five intervals; tests use this
        // to give an unwanted further call time to show up.
        pumpUntil ([] { return false; }, 5 * MessageThreadHandOver<int>::pollIntervalMs);
    }
};

TEST_F (HandOverTest, CallsFromAnotherThreadAreAppliedOnceOnTheMessageThreadWithTheLastValue)
{
    std::vector<Position> applied;
    std::vector<std::thread::id> threads;
    MessageThreadHandOver<Position> handOver ([&] (Position p) {
        applied.push_back (p);
        threads.push_back (std::this_thread::get_id());
    });

    const auto counts = onAnotherThread ([&] {
        for (float i = 1.0f; i <= 4.0f; i += 1.0f)
            handOver.request ({ i, -i });
    });
    EXPECT_EQ (counts.allocations, 0u);
    if (nello::test::canCountLocks())
    {
        EXPECT_EQ (counts.locks, 0u);
    }
    // The message loop has not run since the requests, so an entry here could come from the
    // requesting thread alone.
    EXPECT_TRUE (applied.empty()) << "nothing happens on the calling thread";

    ASSERT_TRUE (pumpUntil ([&] { return ! applied.empty(); }));
    pumpForAWhile();
    EXPECT_EQ (applied, (std::vector<Position> { { 4.0f, -4.0f } }));
    EXPECT_EQ (threads, (std::vector<std::thread::id> { std::this_thread::get_id() }));
}

TEST_F (HandOverTest, AMessageThreadCallAppliesAtOnceAndDropsWhatWaits)
{
    std::vector<int> applied;
    MessageThreadHandOver<int> handOver ([&] (int v) { applied.push_back (v); });

    onAnotherThread ([&] { handOver.request (7); });
    EXPECT_TRUE (handOver.isPending());
    // If this call left the 7 waiting, the pump below would apply it too and the list would end as
    // { 3, 7 }.
    handOver.request (3);
    EXPECT_FALSE (handOver.isPending());
    pumpForAWhile();
    EXPECT_EQ (applied, (std::vector<int> { 3 }));
}

TEST_F (HandOverTest, APendingValueDiesWithItsHandOver)
{
    int applied = 0;
    {
        MessageThreadHandOver<int> handOver ([&] (int) { ++applied; });
        onAnotherThread ([&] { handOver.request (1); });
    }
    pumpForAWhile();
    EXPECT_EQ (applied, 0);
}

// Inside a plug-in the framework's message thread is first the plug-in's own thread, which ends
// when the host's run loop takes over; the next thread the host starts, often its audio thread,
// may get the ended thread's id. A request from that thread must still wait for the message thread.
TEST_F (HandOverTest, AThreadThatInheritsAnEndedMessageThreadsIdDoesNotApply)
{
    std::vector<int> applied;
    std::vector<pthread_t> threads;
    // Optional, because it has to be made on the plug-in thread, while that is the message thread,
    // and destroyed on the test's own thread.
    std::optional<MessageThreadHandOver<int>> handOver;

    auto* const messageManager = juce::MessageManager::getInstance();
    pthread_t ended {};
    std::thread pluginThread ([&] {
        ended = pthread_self();
        messageManager->setCurrentThreadAsMessageThread();
        handOver.emplace ([&] (int v) {
            applied.push_back (v);
            threads.push_back (pthread_self());
        });
    });
    pluginThread.join();
    messageManager->setCurrentThreadAsMessageThread();

    // glibc gives a new thread the stack, and so the id, of the thread that ended last.
    bool inherited = false;
    for (int attempt = 0; attempt < 20 && ! inherited; ++attempt)
    {
        std::thread host ([&] {
            // A thread with another id makes no request, so the attempt leaves nothing behind and
            // the loop tries the next.
            if (! pthread_equal (pthread_self(), ended))
                return;
            inherited = true;
            handOver->request (5);
            handOver->request (6);
        });
        host.join();
    }
    ASSERT_TRUE (inherited) << "no new thread got the ended thread's id";
    EXPECT_TRUE (applied.empty()) << "applied on the thread that inherited the id";
    EXPECT_TRUE (handOver->isPending());

    ASSERT_TRUE (pumpUntil ([&] { return ! applied.empty(); }));
    EXPECT_EQ (applied, (std::vector<int> { 6 }));
    ASSERT_EQ (threads.size(), 1u);
    EXPECT_TRUE (pthread_equal (threads.front(), pthread_self()));

    handOver->request (7);
    EXPECT_EQ (applied.back(), 7) << "on the message thread a request is applied at once";
    handOver.reset();
}

TEST_F (HandOverTest, AShowableHidesWhenMadeAndFollowsTheLastRequestFromAnyThread)
{
    juce::Component overlay;
    overlay.setVisible (true);
    Showable showable (overlay);
    EXPECT_FALSE (overlay.isVisible());

    showable.setVisible (true);
    EXPECT_TRUE (overlay.isVisible()) << "on the message thread the change is immediate";

    const auto counts = onAnotherThread ([&] {
        showable.setVisible (false);
        showable.setVisible (true);
        showable.setVisible (false);
    });
    EXPECT_EQ (counts.allocations, 0u);
    if (nello::test::canCountLocks())
    {
        EXPECT_EQ (counts.locks, 0u);
    }
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (pumpUntil ([&] { return ! overlay.isVisible(); }));
}

TEST_F (HandOverTest, TheReverbMenuTakesSelectionsFromAnyThread)
{
    juce::ComboBox box;
    juce::TextButton previous, next;
    for (int id = 1; id <= 5; ++id)
        box.addItem ("Room " + juce::String (id), id);
    DropDownMenu menu (box, previous, next);

    menu.setSelectedIndex (1);
    // Indexes count from 0 and the item ids from 1: index 1 selects id 2, and the last request
    // below, index 3, ends at id 4.
    EXPECT_EQ (box.getSelectedId(), 2);

    const auto counts = onAnotherThread ([&] {
        menu.setSelectedIndex (4);
        menu.setSelectedIndex (3);
    });
    EXPECT_EQ (counts.allocations, 0u);
    if (nello::test::canCountLocks())
    {
        EXPECT_EQ (counts.locks, 0u);
    }
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_TRUE (pumpUntil ([&] { return box.getSelectedId() == 4; }));
}
TEST_F (HandOverTest, DebugBuildsStopAViewTouchingItsWidgetOffTheMessageThread)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled into debug builds only";
#else
    juce::Label widget;
    Label view (widget);
    view.setText ("on the message thread");
    // This style runs the death test's child by starting the test program anew, instead of just
    // forking a process that may have other threads.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_DEATH ({ std::thread ([&view] { view.setText ("off it"); }).join(); }, "existsAndIsLockedByCurrentThread");
#endif
}
} // namespace

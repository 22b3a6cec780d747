/*
 * Tests the adapters between the plug-in's parameter tree and the code that listens to it.
 * FloatParameter and ChoiceParameter are views placed directly on the tree, while Parameter sits
 * on a State, which passes tree changes on by id. Most cases change a value through a view or the
 * fixture's setPlain and compare a shared log, which shows both who was called and in what order.
 * Others count calls under the real-time check, or use a second thread to read during writes or to
 * remove a listener during its call.
 */
#include "plugin/core/parameters/ChoiceParameter.h"
#include "plugin/core/parameters/FloatParameter.h"
#include "plugin/core/parameters/Parameter.h"
#include "plugin/core/parameters/State.h"
#include "tests/plugin/core/ParameterTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using fenvox::reverb::ChoiceParameter;
using fenvox::reverb::FloatParameter;
using fenvox::reverb::State;
using fenvox::reverb::core::IChoiceValue;
using fenvox::reverb::core::IFloatValue;
using fenvox::reverb::core::IParameter;
using fenvox::reverb::core::IState;
using fenvox::reverb::core::Parameter;

/** Appends "<name>:<value>" to a shared log, so the order across listeners is visible. */
class LogListener final : public IChoiceValue<std::uint64_t>::Listener,
                          public IFloatValue::Listener,
                          public IParameter::Listener,
                          public IState::Listener
{
public:
    LogListener (std::vector<std::string>& l, std::string n) : log (l), name (std::move (n)) {}

    void onValueChanged (std::uint64_t v) override { log.push_back (name + ":" + std::to_string (v)); }
    // Two decimals match the hundredths that FloatParameter snaps to, so log entries can be
    // compared as exact text.
    void onValueChanged (float v) override { log.push_back (name + ":" + juce::String (v, 2).toStdString()); }
    void onParameterChanged (const std::string& id, float v) override
    {
        log.push_back (name + ":" + id + "=" + juce::String (v, 2).toStdString());
    }

private:
    // Refers to the fixture's log, which outlives the listeners made inside a test.
    std::vector<std::string>& log;
    std::string name;
};

/** Counts calls without allocating, for the real-time checks. */
struct CountingListener final : IParameter::Listener
{
    void onValueChanged (float v) override
    {
        ++calls;
        last = v;
    }
    int calls = 0;
    float last = 0.0f;
};

class ParameterAdapters : public nello::test::ParameterTreeTest
{
protected:
    std::vector<std::string> log;
};

TEST_F (ParameterAdapters, FloatParameterSnapsToHundredthsAndClampsToTheRange)
{
    FloatParameter preDelay (tree, "pre_delay");
    // The first two lie on either side of the rounding point at 12.345, the next two beyond the
    // range of 0 to 500, and the last must pass through unchanged.
    const std::pair<float, float> cases[] = {
        { 12.344f, 12.34f }, { 12.346f, 12.35f }, { 600.0f, 500.0f }, { -3.0f, 0.0f }, { 250.0f, 250.0f }
    };
    for (const auto& [in, stored] : cases)
    {
        preDelay.set (in);
        EXPECT_FLOAT_EQ (preDelay.get(), stored) << in;
        // The tree has to hold the snapped value as well, not only the view.
        EXPECT_FLOAT_EQ (tree.getRawParameterValue ("pre_delay")->load(), stored) << in;
    }
}

TEST_F (ParameterAdapters, FloatParameterNotifiesItsListenersNewestFirstAndTracksGestures)
{
    FloatParameter dryWet (tree, "dry_wet");
    LogListener first (log, "first"), second (log, "second");
    dryWet.addListener (&first);
    dryWet.addListener (&second);
    // Adding it again must not make it the newest; otherwise it would be called before second.
    dryWet.addListener (&first);
    dryWet.addListener (nullptr);

    EXPECT_FALSE (dryWet.isInGesture());
    dryWet.beginGesture();
    EXPECT_TRUE (dryWet.isInGesture());
    dryWet.set (30.0f);
    dryWet.endGesture();
    EXPECT_FALSE (dryWet.isInGesture());
    // Another parameter's change must not reach this view, so the log still holds two entries.
    setPlain ("early_late", 10.0f);
    EXPECT_THAT (log, ::testing::ElementsAre ("second:30.00", "first:30.00"));

    dryWet.removeListener (&second);
    dryWet.set (31.0f);
    EXPECT_EQ (log.back(), "first:31.00");
    EXPECT_EQ (log.size(), 3u);
}

TEST_F (ParameterAdapters, AFloatParameterDestroyedInsideAGestureEndsIt)
{
    // What a host hears: gesture begins and ends of the parameter.
    struct Gestures final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { sequence += starting ? 'b' : 'e'; }
        std::string sequence;
    } host;
    parameter ("dry_wet").addListener (&host);
    {
        // Ends its scope with the gesture open, so the destructor has to send the missing end.
        FloatParameter dryWet (tree, "dry_wet");
        dryWet.beginGesture();
        dryWet.set (40.0f);
    }
    {
        // Here the gesture is already closed, and an end repeated by the destructor would show as
        // an extra e.
        FloatParameter dryWet (tree, "dry_wet");
        dryWet.beginGesture();
        dryWet.endGesture();
    }
    {
        // A view that never began a gesture must add nothing to the sequence.
        FloatParameter untouched (tree, "dry_wet");
    }
    parameter ("dry_wet").removeListener (&host);
    EXPECT_EQ (host.sequence, "bebe") << "b: gesture begun, e: gesture ended";
}

TEST_F (ParameterAdapters, ReverbChangeReachesEveryViewNewestFirstAndTheStateLast)
{
    // Registers with the tree before the three views. With the newest called first, that puts its
    // listener last in the log.
    State state (tree, specs);
    LogListener stateListener (log, "state");
    state.addListener ("reverb", &stateListener);
    ChoiceParameter gatekeeper (tree, "reverb");
    ChoiceParameter reload (tree, "reverb");
    ChoiceParameter editor (tree, "reverb");
    LogListener g (log, "gatekeeper"), r (log, "reload"), e (log, "editor");
    gatekeeper.addListener (&g);
    reload.addListener (&r);
    editor.addListener (&e);

    // The view that makes the change is notified like the others, and as the newest it comes
    // first.
    editor.set (7);
    EXPECT_THAT (log, ::testing::ElementsAre ("editor:7", "reload:7", "gatekeeper:7", "state:reverb=7.00"));
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (parameter ("reverb")).getIndex(), 7);
}

TEST_F (ParameterAdapters, ChoiceGetReadsTheTreesCopyWhichLagsTheStatesRawValue)
{
    State state (tree, specs);
    ChoiceParameter reverb (tree, "reverb");
    reverb.set (3);
    // Writes the pending value into the tree's stored copy, which is what get() reports. After the
    // next set the raw value is already 7 while get() still answers 3, until the copy is refreshed
    // again.
    tree.copyState();
    ASSERT_EQ (reverb.get(), 3u);

    reverb.set (7);
    EXPECT_EQ (reverb.get(), 3u);
    EXPECT_EQ (state.getValue ("reverb"), 7.0f);
    tree.copyState();
    EXPECT_EQ (reverb.get(), 7u);
}

// Inside a plug-in the tree's timer writes the stored copy on the plug-in's own message thread
// while the host prepares or restores on its thread; get() must not read the tree under it.
TEST_F (ParameterAdapters, ChoiceGetFollowsTheTreesWritesFromAnotherThreadWithoutTouchingTheTree)
{
    ChoiceParameter reverb (tree, "reverb");
    std::atomic<bool> done { false };
    std::thread messageThread ([&] {
        for (int i = 1; i <= 200; ++i)
        {
            // Runs through the indexes 0 to 7 and ends on 0, as 200 is a multiple of 8; the checks
            // after the join rely on both.
            setPlain ("reverb", static_cast<float> (i % 8));
            tree.copyState();
        }
        done = true;
    });

    std::uint64_t largest = 0;
    while (! done)
    {
        std::uint64_t index = 0;
        // Reads while the other thread writes, and must neither allocate nor wait for it.
        EXPECT_REALTIME_SAFE (index = reverb.get());
        largest = std::max (largest, index);
    }
    messageThread.join();
    // An index of 8 or more was never written, so reading one would mean a damaged value.
    EXPECT_LT (largest, 8u);
    EXPECT_EQ (reverb.get(), 0u);

    auto restored = tree.copyState();
    // Changes the stored copy itself and not the parameter. get() must follow replaceState without
    // another copyState.
    restored.getChildWithProperty ("id", "reverb").setProperty ("value", 6, nullptr);
    tree.replaceState (restored);
    EXPECT_EQ (reverb.get(), 6u) << "a restored state is the new stored copy";
}

TEST_F (ParameterAdapters, ChoiceCountIsThePaddedLength)
{
    // Counts the padded list of 200 entries, so indexes run from 0 to 199.
    EXPECT_EQ (ChoiceParameter (tree, "reverb").getCount(), 200u);
}

TEST_F (ParameterAdapters, ChoiceListenerAddedTwiceIsCalledOnceAndNullIsIgnored)
{
    ChoiceParameter reverb (tree, "reverb");
    LogListener once (log, "once");
    reverb.addListener (&once);
    reverb.addListener (&once);
    reverb.addListener (nullptr);
    reverb.set (9);
    // Beyond the last index, so it is clamped to 199.
    reverb.set (250);
    EXPECT_THAT (log, ::testing::ElementsAre ("once:9", "once:199"));
}

TEST_F (ParameterAdapters, ViewsOfAnUnknownIdAreRefused)
{
    // An unknown id has to fail on construction, before anyone can use the view.
    EXPECT_THROW (ChoiceParameter (tree, "bypass"), std::invalid_argument);
    EXPECT_THROW (FloatParameter (tree, "bypass"), std::invalid_argument);
}

TEST_F (ParameterAdapters, CoreParameterForwardsItsIdsChangesOnly)
{
    State state (tree, specs);
    Parameter decay (state, "decay");
    LogListener listener (log, "decay");
    decay.addListener (&listener);
    setPlain ("decay", 80.0f);
    // The state sees this change too, but the adapter must pass on only its own id.
    setPlain ("dry_wet", 20.0f);
    EXPECT_THAT (log, ::testing::ElementsAre ("decay:80.00"));
    EXPECT_EQ (decay.getValue(), 80.0f);

    decay.removeListener (&listener);
    setPlain ("decay", 90.0f);
    EXPECT_EQ (log.size(), 1u);
}

TEST_F (ParameterAdapters, StateNotifiesOnlyListenersOfTheChangedId)
{
    State state (tree, specs);
    LogListener a (log, "a"), b (log, "b"), orphan (log, "orphan");
    state.addListener ("input_level", &a);
    // A repeated registration under one id must still give a single call.
    state.addListener ("input_level", &a);
    state.addListener ("output_level", &b);
    // Adding and removing under an unknown id is accepted quietly, whereas reading such an id
    // throws.
    state.addListener ("no_such_id", &orphan);
    setPlain ("input_level", -6.0f);
    EXPECT_THAT (log, ::testing::ElementsAre ("a:input_level=-6.00"));

    state.removeListener ("input_level", &a);
    state.removeListener ("no_such_id", &orphan);
    setPlain ("input_level", -7.0f);
    EXPECT_EQ (log.size(), 1u);
}

TEST_F (ParameterAdapters, AThrowingListenerNeverReachesTheThreadThatChangedTheParameter)
{
    // Hosts change parameters inside their process call; nothing may leave it as an exception.
    struct Throwing final : fenvox::reverb::core::IState::Listener
    {
        void onParameterChanged (const std::string&, float) override { throw std::runtime_error ("listener failed"); }
    } throwing;
    State state (tree, specs);
    state.addListener ("decay", &throwing);
    // Tried directly and then through the tree, since both paths end in the same listener.
    EXPECT_NO_THROW (state.parameterChanged ("decay", 80.0f));
    EXPECT_NO_THROW (setPlain ("decay", 90.0f));
    state.removeListener ("decay", &throwing);
}

TEST_F (ParameterAdapters, StateRejectsIdsItDoesNotServe)
{
    State state (tree, specs);
    try
    {
        state.parameterChanged ("bypass", 1.0f);
        FAIL() << "expected std::out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        // Pins the exact text, so an exception of the same type with other wording fails here.
        EXPECT_STREQ (e.what(), "invalid unordered_map<K, T> key");
    }
    EXPECT_THROW (state.getValue ("bypass"), std::out_of_range);
}

TEST_F (ParameterAdapters, StateUnregistersFromTheTreeWhenDestroyed)
{
    auto state = std::make_unique<State> (tree, specs);
    // Built on the state, so it is reset before the state below.
    auto decay = std::make_unique<Parameter> (*state, "decay");
    CountingListener listener;
    decay->addListener (&listener);
    decay.reset();
    state.reset();
    // Both objects are gone; a registration left in the tree would be called here on freed memory.
    setPlain ("decay", 70.0f);
    EXPECT_EQ (listener.calls, 0);
}

TEST_F (ParameterAdapters, NotificationThroughStateAndParameterIsRealtimeSafe)
{
    State state (tree, specs);
    Parameter earlyLate (state, "early_late");
    CountingListener listener;
    earlyLate.addListener (&listener);
    const juce::String id ("early_late");
    // Covers the whole path from the state through the adapter to the listener, with the id string
    // built beforehand because that allocates.
    EXPECT_REALTIME_SAFE (state.parameterChanged (id, 33.0f));
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (listener.last, 33.0f);
}
} // namespace

/** Stays inside its first call until told to leave, so a removal can be tried meanwhile. */
struct HoldingListener final : IFloatValue::Listener, IChoiceValue<std::uint64_t>::Listener
{
    void onValueChanged (float) override { hold(); }
    void onValueChanged (std::uint64_t) override { hold(); }
    void hold()
    {
        // Only the first call waits. Later ones return at once, so a further notification cannot
        // block a second thread.
        if (entered.exchange (true))
            return;
        while (! release.load())
            std::this_thread::yield();
        // Set as the last step of the held call, so the test can tell that the removal outlasted
        // it.
        left.store (true);
    }
    std::atomic<bool> entered { false }, release { false }, left { false };
};

TEST_F (ParameterAdapters, RemovingAListenerWaitsForItsCallOnAnotherThread)
{
    FloatParameter dryWet (tree, "dry_wet");
    ChoiceParameter reverb (tree, "reverb");
    // Takes either kind of view, so both must give the same guarantee on removal.
    const auto check = [this] (auto& view, const char* id) {
        SCOPED_TRACE (id);
        HoldingListener listener;
        view.addListener (&listener);
        std::thread host ([&] {
            auto* parameter = tree.getParameter (id);
            // Jumps to the far end of the normalised range, so the value surely changes: 0.3
            // becomes 1 and 0.8 becomes 0. The listener is then called on this thread.
            parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
        });
        // The removal must not begin until the listener is inside its call.
        while (! listener.entered.load())
            std::this_thread::yield();
        std::atomic<bool> removed { false };
        std::thread editor ([&] {
            view.removeListener (&listener);
            removed.store (true);
        });
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        EXPECT_FALSE (removed.load()) << "the removal returned while the listener was still being called";
        // Must come before the joins, because the host thread is held in the listener and the
        // editor thread waits for it.
        listener.release.store (true);
        editor.join();
        host.join();
        // The listener dies at the end of this scope, so its call has to be finished by now.
        EXPECT_TRUE (listener.left.load());
    };
    check (dryWet, "dry_wet");
    check (reverb, "reverb");
}

/*
 * Checks that bool, float and EQ tab values keep their state in the caller's storage or their own,
 * and how they notify. The bool value calls listeners in address order and stays silent when set
 * to what it already holds. The float and tab values notify on every set, latest registration
 * first. Recorders append to one shared log, so a single comparison covers order, number of calls
 * and values. Their hooks change the registry in mid-notification to show who is still called.
 */
#include "plugin/core/values/BoolValue.h"
#include "plugin/core/values/EQTabChoiceValue.h"
#include "plugin/core/values/FloatValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using namespace fenvox::reverb;

/** A listener of any value interface that records what it heard and can run a hook inside its
    notification. */
template <typename Value, typename T>
struct Recorder : Value::Listener
{
    Recorder (std::vector<std::pair<const void*, T>>& log) : calls (log) {}
    void onValueChanged (T v) override
    {
        // Recorded before the hook, so the call in which a listener removes itself is still in the
        // log. The listener's address tells the recorders apart.
        calls.emplace_back (this, v);
        if (hook)
            hook();
    }
    std::vector<std::pair<const void*, T>>& calls;
    std::function<void()> hook;
};

using BoolLog = std::vector<std::pair<const void*, bool>>;
using FloatLog = std::vector<std::pair<const void*, float>>;
using TabLog = std::vector<std::pair<const void*, EQTab>>;

TEST (BoolValue, SetNotifiesOnlyOnChangeAndToggleAlways)
{
    bool storage = false;
    BoolValue value (&storage);
    BoolLog log;
    Recorder<core::IBoolValue, bool> listener (log);
    value.addListener (&listener);
    // Registering twice must still give one call per change, as the log comparison below shows.
    value.addListener (&listener);

    value.set (false);
    EXPECT_TRUE (log.empty());

    value.set (true);
    EXPECT_TRUE (storage);
    // Setting true again adds nothing, whereas toggle() always changes the value and therefore
    // notifies. Of the four calls so far, only the first true and the toggle reach the log.
    value.set (true);
    value.toggle();
    EXPECT_FALSE (storage);
    EXPECT_EQ (log, (BoolLog { { &listener, true }, { &listener, false } }));

    value.removeListener (&listener);
    value.toggle();
    EXPECT_EQ (log.size(), 2u);
    EXPECT_TRUE (value.get());
}

TEST (BoolValue, OwnStorageStartsFalseAndNullStorageIsRefused)
{
    BoolValue own;
    EXPECT_FALSE (own.get());
    own.toggle();
    EXPECT_TRUE (own.get());

    EXPECT_THROW (BoolValue (static_cast<bool*> (nullptr)), std::invalid_argument);
    EXPECT_THROW (FloatValue (static_cast<float*> (nullptr)), std::invalid_argument);
    EXPECT_THROW (EQTabChoiceValue (nullptr), std::invalid_argument);
}

TEST (BoolValue, NotifiesInAddressOrderAndSurvivesRemovalDuringNotification)
{
    BoolValue value;
    BoolLog log;
    // Neighbours in a vector have rising addresses, so index order is address order here. The
    // vector must not grow after this, or the registered pointers would dangle. All four copies
    // write to the same log.
    std::vector<Recorder<core::IBoolValue, bool>> listeners (4, Recorder<core::IBoolValue, bool> (log));
    for (auto& l : listeners)
        value.addListener (&l);

    // The first listener removes itself and the third; the second and fourth are still called.
    listeners[0].hook = [&] {
        value.removeListener (&listeners[0]);
        value.removeListener (&listeners[2]);
    };
    value.set (true);
    EXPECT_EQ (log, (BoolLog { { &listeners[0], true }, { &listeners[1], true }, { &listeners[3], true } }));

    log.clear();
    // Has to differ from the value set before, since a bool value is silent when nothing changes.
    value.set (false);
    EXPECT_EQ (log, (BoolLog { { &listeners[1], false }, { &listeners[3], false } }));
}

TEST (FloatValue, EverySetNotifiesMostRecentFirst)
{
    float storage = 1.0f;
    FloatValue value (&storage);
    FloatLog log;
    Recorder<core::IFloatValue, float> first (log), second (log);
    value.addListener (&first);
    value.addListener (&second);
    // Adding first again neither doubles it nor moves it to the front: second, the later of the
    // two, is still called before it.
    value.addListener (&first);
    value.addListener (nullptr);

    // Equal to the stored 1.0, and yet both listeners are called.
    value.set (1.0f);
    value.set (1.5f);
    EXPECT_EQ (storage, 1.5f);
    EXPECT_EQ (log, (FloatLog { { &second, 1.0f }, { &first, 1.0f }, { &second, 1.5f }, { &first, 1.5f } }));

    FloatValue own (0.75f);
    EXPECT_EQ (own.get(), 0.75f);
}

TEST (EQTabChoiceValue, StoresAnyIntegerAndCountsThree)
{
    int storage = 2;
    EQTabChoiceValue value (&storage);
    TabLog log;
    Recorder<core::IChoiceValue<EQTab>, EQTab> listener (log);
    value.addListener (&listener);

    EXPECT_EQ (value.getCount(), 3u);
    EXPECT_EQ (value.get(), EQTab::third);
    // Storage already holds 2, which is third, but the listener hears it all the same.
    value.set (EQTab::third);
    // 7 lies outside the three counted choices; it is stored and passed on unchanged, with no
    // clamping.
    value.set (static_cast<EQTab> (7));
    EXPECT_EQ (storage, 7);
    EXPECT_EQ (log, (TabLog { { &listener, EQTab::third }, { &listener, static_cast<EQTab> (7) } }));
}

/** The registries of the juce::ListenerList kind: a listener removing itself or one not yet
    called is skipped, nothing else is. */
template <typename Value, typename T>
void expectRemovalDuringNotificationIsSafe (Value& value, T newValue)
{
    std::vector<std::pair<const void*, T>> log;
    Recorder<Value, T> a (log), b (log), c (log);
    value.addListener (&a);
    value.addListener (&b);
    value.addListener (&c);

    // Called in the order c, b, a: c removes itself and a, b still runs.
    c.hook = [&] {
        value.removeListener (&c);
        value.removeListener (&a);
    };
    value.set (newValue);
    EXPECT_EQ (log, (std::vector<std::pair<const void*, T>> { { &c, newValue }, { &b, newValue } }));

    log.clear();
    // Sending the same value again works only for values that notify on every set, so this helper
    // does not suit the bool value.
    value.set (newValue);
    EXPECT_EQ (log, (std::vector<std::pair<const void*, T>> { { &b, newValue } }));
}

TEST (FloatValue, ListenerRemovedDuringNotificationIsNotCalledAgain)
{
    FloatValue value (0.0f);
    // Naming the interface makes Recorder derive from the interface's Listener instead of having
    // the concrete class deduced.
    expectRemovalDuringNotificationIsSafe<core::IFloatValue, float> (value, 2.0f);
}

TEST (EQTabChoiceValue, ListenerRemovedDuringNotificationIsNotCalledAgain)
{
    int storage = 0;
    EQTabChoiceValue value (&storage);
    expectRemovalDuringNotificationIsSafe<core::IChoiceValue<EQTab>, EQTab> (value, EQTab::second);
}
} // namespace

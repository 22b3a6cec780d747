/*
 * Checks the factory's creators for values, timers, file objects, engine parts and parameter
 * views, first by concrete type and then by a little behaviour. The values are tested in both
 * directions against variables owned by the test. The parameter part follows a change from a
 * one-parameter state through the parameter and its synchronizer to an updater, then checks that
 * destruction unregisters. The fixture is a message thread test because the delayed action fires
 * from a timer.
 */
#include "plugin/composition/Factory.h"
#include "plugin/core/handover/AtomicCache.h"
#include "plugin/core/handover/Ramp.h"
#include "plugin/core/parameters/IParameterUpdater.h"
#include "plugin/core/parameters/IState.h"
#include "plugin/core/parameters/Parameter.h"
#include "plugin/core/parameters/ParameterSynchronizer.h"
#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/SettingFile.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/core/values/DelayedAction.h"
#include "plugin/core/values/EQTabChoiceValue.h"
#include "plugin/core/values/FloatValue.h"
#include "plugin/core/values/Pinger.h"
#include "plugin/core/values/UsageDataShareDecisionChoiceValue.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace fenvox::reverb;

using FactoryTest = nello::test::MessageThreadTest;

// The created values refer to the caller's variables instead of holding copies. The first half
// reads the initial contents through them, the second half writes through them and looks at the
// variables. The variables are declared first so that they outlive the objects that refer to them.
TEST_F (FactoryTest, ValuesWorkOnTheCallersStorage)
{
    Factory factory;
    bool flag = true;
    float scale = 0.5f, other = 0.25f;
    int tab = 1;

    auto boolValue = factory.createBoolValue (flag);
    auto floatValue = factory.createFloatValue (scale);
    auto floatValueAlt = factory.createFloatValueAlt (other);
    auto tabValue = factory.createEQTabChoiceValue (tab);
    // These are ASSERTs because the rest of the test dereferences the pointers.
    ASSERT_NE (dynamic_cast<BoolValue*> (boolValue.get()), nullptr);
    ASSERT_NE (dynamic_cast<FloatValue*> (floatValue.get()), nullptr);
    ASSERT_NE (dynamic_cast<FloatValue*> (floatValueAlt.get()), nullptr);
    ASSERT_NE (dynamic_cast<EQTabChoiceValue*> (tabValue.get()), nullptr);

    EXPECT_TRUE (boolValue->get());
    EXPECT_EQ (floatValue->get(), 0.5f);
    EXPECT_EQ (floatValueAlt->get(), 0.25f);
    // The tab is stored as an integer: 1 reads back as the second tab, and setting the first tab
    // below writes 0.
    EXPECT_EQ (tabValue->get(), EQTab::second);

    boolValue->toggle();
    floatValue->set (2.0f);
    floatValueAlt->set (1.5f);
    tabValue->set (EQTab::first);
    EXPECT_FALSE (flag);
    EXPECT_EQ (scale, 2.0f);
    EXPECT_EQ (other, 1.5f);
    EXPECT_EQ (tab, 0);
}

// The two timers differ in when they start: the pinger runs as soon as it is made, the delayed
// action stays idle until start is called.
TEST_F (FactoryTest, TimersAndFileObjects)
{
    Factory factory;

    auto pinger = factory.createPinger (100);
    auto* concretePinger = dynamic_cast<Pinger*> (pinger.get());
    ASSERT_NE (concretePinger, nullptr);
    EXPECT_TRUE (concretePinger->isTimerRunning());
    EXPECT_EQ (concretePinger->getTimerInterval(), 100);

    int runs = 0;
    auto action = factory.createDelayedAction ([&runs] { ++runs; }, 1);
    auto* concreteAction = dynamic_cast<DelayedAction*> (action.get());
    ASSERT_NE (concreteAction, nullptr);
    EXPECT_FALSE (concreteAction->isTimerRunning());
    action->start();
    // The action runs from a timer callback, not inside start, so the test has to wait for it. The
    // condition asks for exactly one run.
    EXPECT_TRUE (pumpUntil ([&] { return runs == 1; }));

    EXPECT_NE (dynamic_cast<FileSystemLocation*> (factory.createFileSystemLocation().get()), nullptr);
    // Kept in a variable because the next creator takes a reference to it; the location above can
    // be a temporary as nothing refers to it later.
    auto settingFile = factory.createSettingFile();
    EXPECT_NE (dynamic_cast<SettingFile*> (settingFile.get()), nullptr);
    EXPECT_NE (dynamic_cast<core::UsageDataShareDecisionChoiceValue*> (
                   factory.createUsageDataShareDecisionChoiceValue (*settingFile).get()),
               nullptr);
}

// A new cache holds nothing, and a new ramp starts in its Top state.
TEST_F (FactoryTest, EngineManagerParts)
{
    Factory factory;

    auto cache = factory.createCache();
    ASSERT_NE (dynamic_cast<core::AtomicCache*> (cache.get()), nullptr);
    EXPECT_FALSE (cache->hasValue());

    auto ramp = factory.createRamp (4410, 64);
    ASSERT_NE (dynamic_cast<core::Ramp*> (ramp.get()), nullptr);
    EXPECT_EQ (ramp->getState(), core::RampState::Top);
}

// Has a single listener slot and knows only "decay". Any other id is ignored on adding and reads
// as -1, so a parameter that passed on a wrong id would not show the expected 40. Removing clears
// the slot only for the listener that is stored in it.
struct OneParameterState : core::IState
{
    void addListener (const std::string& id, Listener* l) override
    {
        if (id == "decay")
            listener = l;
    }
    void removeListener (const std::string&, Listener* l) override
    {
        if (listener == l)
            listener = nullptr;
    }
    float getValue (const std::string& id) const override { return id == "decay" ? 40.0f : -1.0f; }
    Listener* listener = nullptr;
};

// Both ways of pushing end in one list. For a current value the parameter is read at the moment of
// the call, so later changes do not alter the entry.
struct RecordingUpdater : core::IParameterUpdater
{
    void pushParameterChange (std::uint64_t idHash, float value) override { pushed.emplace_back (idHash, value); }
    void pushCurrentValue (std::uint64_t idHash, const core::IParameter& parameter) override
    {
        pushed.emplace_back (idHash, parameter.getValue());
    }
    std::vector<std::pair<std::uint64_t, float>> pushed;
};

TEST_F (FactoryTest, ParameterViewsFeedTheUpdater)
{
    Factory factory;
    OneParameterState state;
    RecordingUpdater updater;

    auto parameter = factory.createParameter (state, "decay");
    ASSERT_NE (dynamic_cast<core::Parameter*> (parameter.get()), nullptr);
    EXPECT_EQ (parameter->getValue(), 40.0f);

    {
        // The synchronizer takes over the parameter, so the local pointer must not be used from
        // here on. The number 77 only has to come back together with the value.
        auto synchronizer = factory.createParameterSynchronizer (std::move (parameter), 77u, updater);
        ASSERT_NE (dynamic_cast<core::ParameterSynchronizer*> (synchronizer.get()), nullptr);
        ASSERT_NE (state.listener, nullptr);
        state.listener->onParameterChanged ("decay", 55.0f);
        // Only the last entry is compared, so a value pushed while the synchronizer was created
        // does not matter.
        ASSERT_FALSE (updater.pushed.empty());
        EXPECT_EQ (updater.pushed.back(), (std::pair<std::uint64_t, float> (77u, 55.0f)));
    }
    // Leaving the block destroyed the synchronizer and the parameter it owned. The state lives on,
    // so a slot that is still filled would point to a dead object.
    EXPECT_EQ (state.listener, nullptr);
}

// An empty function is refused when the action is made, not when its timer would fire, so the
// caller sees the error at the place that caused it.
TEST_F (FactoryTest, ConstructorFailuresReachTheCaller)
{
    Factory factory;
    EXPECT_THROW (factory.createDelayedAction ({}, 10), std::bad_function_call);
}
} // namespace

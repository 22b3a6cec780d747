/*
 * Checks the factory's creators for stored values, timers and file objects, first by concrete type
 * and then by use. Values are read and written through to variables of the test, and timers are
 * checked for when they start. The last test makes sure that an exception from a constructor is
 * passed on.
 */
#include "plugin/BoolValue.h"
#include "plugin/DelayedAction.h"
#include "plugin/EQTabChoiceValue.h"
#include "plugin/Factory.h"
#include "plugin/FileSystemLocation.h"
#include "plugin/FloatValue.h"
#include "plugin/Pinger.h"
#include "plugin/SettingFile.h"
#include "plugin/UsageDataShareDecisionChoiceValue.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace fenvox::reverb;

using FactoryTest = nello::test::MessageThreadTest;

// Reads come before writes: the first checks prove that the objects see the caller's variables,
// the later ones that their changes land there.
TEST_F (FactoryTest, ValuesWorkOnTheCallersStorage)
{
    Factory factory;
    bool flag = true;
    float scale = 0.5f, other = 0.25f;
    int tab = 1;

    auto boolValue = factory.createBoolValue (flag);
    auto floatValue = factory.createFloatValue (scale);
    auto floatValueAlt = factory.createFloatValueAlt (other);
    // An integer stands behind the tab, with 1 for the second tab and 0 for the first.
    auto tabValue = factory.createEQTabChoiceValue (tab);
    ASSERT_NE (dynamic_cast<BoolValue*> (boolValue.get()), nullptr);
    ASSERT_NE (dynamic_cast<FloatValue*> (floatValue.get()), nullptr);
    ASSERT_NE (dynamic_cast<FloatValue*> (floatValueAlt.get()), nullptr);
    ASSERT_NE (dynamic_cast<EQTabChoiceValue*> (tabValue.get()), nullptr);

    EXPECT_TRUE (boolValue->get());
    EXPECT_EQ (floatValue->get(), 0.5f);
    EXPECT_EQ (floatValueAlt->get(), 0.25f);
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

// A pinger is already ticking when it is returned, while a delayed action waits for start.
TEST_F (FactoryTest, TimersAndFileObjects)
{
    Factory factory;

    auto pinger = factory.createPinger (100);
    auto* concretePinger = dynamic_cast<Pinger*> (pinger.get());
    ASSERT_NE (concretePinger, nullptr);
    EXPECT_TRUE (concretePinger->isTimerRunning());
    EXPECT_EQ (concretePinger->getTimerInterval(), 100);

    // Captured by reference in the action, so it is declared first and outlives it.
    int runs = 0;
    auto action = factory.createDelayedAction ([&runs] { ++runs; }, 1);
    auto* concreteAction = dynamic_cast<DelayedAction*> (action.get());
    ASSERT_NE (concreteAction, nullptr);
    EXPECT_FALSE (concreteAction->isTimerRunning());
    action->start();
    EXPECT_TRUE (pumpUntil ([&] { return runs == 1; }));

    EXPECT_NE (dynamic_cast<FileSystemLocation*> (factory.createFileSystemLocation().get()), nullptr);
    // Must stay alive while the decision value made from it exists, hence the named variable.
    auto settingFile = factory.createSettingFile();
    EXPECT_NE (dynamic_cast<SettingFile*> (settingFile.get()), nullptr);
    EXPECT_NE (dynamic_cast<core::UsageDataShareDecisionChoiceValue*> (
                   factory.createUsageDataShareDecisionChoiceValue (*settingFile).get()),
               nullptr);
}

// Only the creator call stands inside the check, so the empty function has to be rejected there
// and not later by start.
TEST_F (FactoryTest, ConstructorFailuresReachTheCaller)
{
    Factory factory;
    EXPECT_THROW (factory.createDelayedAction ({}, 10), std::bad_function_call);
}
} // namespace

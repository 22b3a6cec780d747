#include "editor/overlay/WarningOverlayVisibilitySynchronizer.h"
#include "editor/presenters/ComponentEnablementPresenter.h"
#include "editor/presenters/ComponentPositionTogglePresenter.h"
#include "editor/presenters/ComponentVisibilityPresenter.h"
#include "editor/presenters/DisclosureTrianglePresenter.h"
#include "editor/presenters/DropDownMenuPresenter.h"
#include "editor/presenters/EQTabPresenter.h"
#include "editor/presenters/MeterPresenter.h"
#include "editor/presenters/MouseHoldPresenter.h"
#include "editor/presenters/MouseOverPresenter.h"
#include "editor/presenters/ReleaseUrlSynchronizer.h"
#include "editor/presenters/Rt60Presenter.h"
#include "editor/presenters/TextEditorPresenter.h"
#include "editor/presenters/TrianglePadPresenter.h"
#include "editor/presenters/UrlButtonPresenter.h"
#include "editor/presenters/ValueToggleButtonPresenter.h"
#include "editor/scaling/ConstrainedResizeComponentPresenter.h"
#include "editor/scaling/ScalePresenter.h"
#include "editor/scaling/UiScaleDropDownMenuPresenter.h"
#include "editor/scaling/UiScaleSynchronizer.h"
#include "editor/views/IEnableable.h"
#include "editor/views/IMovable.h"
#include "editor/views/ITextEditor.h"
#include "editor/views/IToggleButton.h"
#include "plugin/composition/Factory.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/core/values/FloatValue.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace fenvox::reverb;
using nello::test::CallLog;

// A null pointer also gives false, because dynamic_cast of null is null, so one check covers both
// a missing object and a wrong type. Made is deduced from the argument, so callers name only the
// concrete type. The creators' results are temporaries here, so each object is destroyed at the
// end of its own statement.
template <typename Concrete, typename Made>
bool is (const std::unique_ptr<Made>& made)
{
    return dynamic_cast<Concrete*> (made.get()) != nullptr;
}

// Listeners are dropped, so no click can ever reach the presenter. That is enough here, as the
// tests only hand the view over and look at what comes back.
struct Toggle final : core::IToggleButton
{
    void setToggleState (bool) override {}
    void addListener (Listener*) override {}
    void removeListener (Listener*) override {}
};
struct Enableable final : core::IEnableable
{
    void setEnabled (bool) override {}
};
struct Movable final : core::IMovable
{
    void moveBy (int) override {}
};
struct TextEditor final : core::ITextEditor
{
    void setText (const std::string&) override {}
    void setEditable (bool) override {}
    void addListener (Listener*) override {}
    void removeListener (Listener*) override {}
};
// Forgets what is set, so get gives the same answer before and after a call to set.
struct StringValue final : core::IStringValue
{
    std::string get() const override { return {}; }
    void set (const std::string&) override {}
    void addListener (Listener*) override {}
    void removeListener (Listener*) override {}
};
struct UrlView final : core::IUrl
{
    void launch() override {}
    void setUrl (const std::string&) override {}
};
// The scale starts at 0 so that a later reading of 1 can only come from a call to setScale.
struct ScaleView final : core::IScaleComponent
{
    void setScale (float s) override { scale = s; }
    float scale = 0.0f;
};
struct Window final : core::IConstrainedResizeComponent
{
    void setFixedAspectRatio (float) override {}
    void setSizeLimits (Size, Size) override {}
    void resize (Size s) override { size = s; }
    void addListener (Listener*) override {}
    void removeListener (Listener*) override {}
    Size size;
};
// Reports a fixed screen that is larger in both directions than the 640 by 456 size passed to the
// creators below.
struct Screen final : core::IScreenSizeChangeNotifier
{
    Size getScreenSize() const override { return { 1920, 1080 }; }
    void addListener (Listener*) override {}
    void removeListener (Listener*) override {}
};
// Unlike the other stubs this one really stores its value, because the pad presenters place their
// cursor from the two parameters they are given. It denies being in a gesture even between
// beginGesture and endGesture.
struct Parameter final : core::IFloatParameter
{
    explicit Parameter (float v) : value (v) {}
    void set (float v) override { value = v; }
    float get() const override { return value; }
    void addListener (Listener*) override {}
    void removeListener (Listener*) override {}
    void beginGesture() override {}
    void endGesture() override {}
    bool isInGesture() const override { return false; }
    float value;
};
// Hands out a null analyzer, so creating the RT60 presenter has to succeed for a processor that
// has nothing to measure yet.
struct NoProcessor final : core::IProcessor
{
    std::shared_ptr<engine::IAnalyzer> getAnalyzer() override { return {}; }
};

// The order of the statements matters: flag, log and pad are shared by several creators, and the
// checks on them look at the state reached at that point. When adding a creator that uses one of
// them, place it so that it does not disturb a later check.
TEST (FactoryEditorCreatorsTest, EveryPresenterAndSynchronizerIsMadeFromItsArguments)
{
    Factory factory;
    CallLog log;
    BoolValue flag, other;
    FloatValue stored (1.0f), applied (1.0f);
    nello::test::FakePinger pinger;
    nello::test::FakeChoiceValue<EQTab> tab (EQTab::first);
    nello::test::FakePadWidget pad;
    StringValue text;
    UrlView url;
    ScaleView scaleView;
    Window window;
    Screen screen;
    NoProcessor processor;

    EXPECT_TRUE (is<core::DisclosureTrianglePresenter> (
        factory.createDisclosureTrianglePresenter (std::make_unique<Toggle>(), flag)));
    EXPECT_TRUE (is<core::ScalePresenter> (factory.createScalePresenter (scaleView, applied)));
    // No change of the value is announced in this test, so the step from 0 to 1 shows that
    // creating the presenter already pushes the current value of applied into the view.
    EXPECT_EQ (scaleView.scale, 1.0f);
    EXPECT_TRUE (is<core::ConstrainedResizeComponentPresenter> (
        factory.createConstrainedResizeComponentPresenter (window, stored, applied, flag, { 640, 456 }, 0)));
    EXPECT_TRUE (is<core::UiScaleSynchronizer> (
        factory.createUiScaleSynchronizer (screen, stored, applied, flag, { 640, 456 }, 0)));
    EXPECT_TRUE (is<core::FilterLabelPresenter> (
        factory.createFilterLabelPresenter (std::make_unique<nello::test::FakeButton>(), flag)));
    EXPECT_TRUE (is<core::MouseOverPresenter> (factory.createMouseOverPresenter (
        std::make_unique<nello::test::FakeShowable> (log), std::make_unique<nello::test::FakeMouseOverHandler>())));
    // The lambda is the level source. No ping is sent, so the entries checked next come from a
    // reading taken during creation: -6 becomes the level entry and -3 the peak entry.
    EXPECT_TRUE (is<core::MeterPresenter> (
        factory.createMeterPresenter (std::make_unique<nello::test::FakeMeter> (log), pinger, [] {
            return engine::Level { -6.0f, -3.0f };
        })));
    // The whole log is compared, so the mouse-over presenter made earlier with the same log must
    // not have written to it. Keep this check ahead of the creators below, which share the log as
    // well.
    EXPECT_EQ (log, (CallLog { "level -6", "clipping cyan", "peak -3" })) << "the meter and its source were moved in";
    EXPECT_TRUE (is<core::Rt60Presenter> (
        factory.createRt60Presenter (std::make_unique<nello::test::FakeLabel> (log), pinger, processor)));
    EXPECT_TRUE (is<core::ComponentVisibilityPresenter> (
        factory.createComponentVisibilityPresenter (std::make_unique<nello::test::FakeShowable> (log), flag)));
    EXPECT_TRUE (is<core::MouseHoldPresenter> (
        factory.createMouseHoldPresenter (std::make_unique<nello::test::FakeClickable>(), flag)));
    EXPECT_TRUE (is<core::VisibilityButtonPresenter> (
        factory.createVisibilityButtonPresenter (std::make_unique<nello::test::FakeButton>(), flag)));
    EXPECT_TRUE (is<core::UrlButtonPresenter> (
        factory.createUrlButtonPresenter (std::make_unique<nello::test::FakeButton>(), url)));
    EXPECT_TRUE (is<core::ComponentEnablementPresenter> (
        factory.createComponentEnablementPresenter (std::make_unique<Enableable>(), flag)));
    EXPECT_TRUE (
        is<core::TextEditorPresenter> (factory.createTextEditorPresenter (std::make_unique<TextEditor>(), text)));
    EXPECT_TRUE (is<core::ComponentPositionTogglePresenter> (
        factory.createComponentPositionTogglePresenter (std::make_unique<Movable>(), flag, 10)));
    // The selected tab is the first one while the presenter is made for the second, so it starts
    // out as the tab that is not chosen.
    EXPECT_TRUE (is<core::EQTabPresenter> (factory.createEQTabPresenter (
        std::make_unique<nello::test::FakeShowable> (log), std::make_unique<Toggle>(), tab, EQTab::second)));
    // The pad presenters receive the same two numbers in opposite order: 75 then 25 here, 25 then
    // 75 for the dry/wet one. Each takes its own parameter first and the other one second, so both
    // describe the same point on the pad.
    EXPECT_TRUE (is<core::TrianglePadEarlyLatePresenter> (factory.createTrianglePadEarlyLatePresenter (
        pad.makeAdapter(), std::make_unique<Parameter> (75.0f), std::make_unique<Parameter> (25.0f))));
    EXPECT_TRUE (is<core::TrianglePadDryWetPresenter> (factory.createTrianglePadDryWetPresenter (
        pad.makeAdapter(), std::make_unique<Parameter> (25.0f), std::make_unique<Parameter> (75.0f))));
    // Exactly one cursor position per pad presenter is expected. This is an ASSERT because the
    // next line indexes both entries and would read past the end of a shorter vector.
    ASSERT_EQ (pad.cursor.size(), 2u);
    EXPECT_EQ (pad.cursor[0], pad.cursor[1]) << "each pad presenter got its primary and its other parameter";
    EXPECT_TRUE (is<core::DropDownMenuPresenter> (
        factory.createDropDownMenuPresenter (std::make_unique<nello::test::FakeDropDownMenu> (log),
                                             std::make_unique<nello::test::FakeChoiceValue<std::uint64_t>> (3u))));
    EXPECT_TRUE (is<core::UiScaleDropDownMenuPresenter> (factory.createUiScaleDropDownMenuPresenter (
        std::make_unique<nello::test::FakeDropDownMenu> (log), stored, applied)));
    // The same object serves as both inputs, so they cannot disagree. Nothing changes afterwards,
    // which means the value of flag checked below must have been written during creation.
    EXPECT_TRUE (is<core::WarningOverlayVisibilitySynchronizer> (
        factory.createWarningOverlayVisibilitySynchronizer (flag, other, other)));
    EXPECT_TRUE (flag.get()) << "the overlay flag is set at once from the two inputs";
    EXPECT_TRUE (is<core::ReleaseUrlSynchronizer> (factory.createReleaseUrlSynchronizer (text, url)));
}

// The empty braces become an empty std::function. The meter presenter reads its source while it is
// being built, and calling an empty function throws std::bad_function_call, which the factory must
// let through.
TEST (FactoryEditorCreatorsTest, AConstructorFailureReachesTheCaller)
{
    Factory factory;
    CallLog log;
    nello::test::FakePinger pinger;
    EXPECT_THROW (factory.createMeterPresenter (std::make_unique<nello::test::FakeMeter> (log), pinger, {}),
                  std::bad_function_call);
    // A presenter whose constructor threw has no destructor call to unregister it, so the pinger
    // must not be left holding a pointer to it.
    EXPECT_EQ (pinger.listenerCount(), 0);
}
} // namespace

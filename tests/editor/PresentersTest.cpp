/*
 * Drives each presenter between fake views and real or fake values, and compares the calls it
 * makes in their order. A test usually keeps a reference to a fake widget, moves its ownership
 * into the presenter, and then plays the user through that reference, which is valid only while
 * the presenter lives. Flags, pingers and logs stay with the test and are declared before the
 * presenter, so they are destroyed after it. Where a presenter sits in an inner scope, the lines
 * behind the scope check what remains once it is gone.
 */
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
#include "editor/presenters/UrlButtonPresenter.h"
#include "editor/presenters/ValueToggleButtonPresenter.h"
#include "editor/views/IEnableable.h"
#include "editor/views/IMovable.h"
#include "editor/views/ITextEditor.h"
#include "editor/views/IToggleButton.h"
#include "editor/views/IUrl.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/engine/IAnalyzer.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <string>

namespace
{
using namespace fenvox::reverb;
using nello::test::CallLog;

TEST (MeterPresenterTest, ShowsTheSourceWhenMadeAndOnEveryPingWithClippingAboveZeroDecibels)
{
    CallLog log;
    nello::test::FakePinger pinger;
    // The source lambda reads this variable by reference, so a new reading reaches the meter only
    // with the next ping.
    engine::Level reading { -60.0f, -60.0f };
    core::MeterPresenter presenter (std::make_unique<nello::test::FakeMeter> (log), pinger,
                                    [&reading] { return reading; });
    EXPECT_EQ (log, (CallLog { "level -60", "clipping cyan", "peak -60" }));

    struct Case
    {
        engine::Level reading;
        const char* marker;
    };
    // The peak decides the marker and must be strictly above zero: 0.0 stays cyan, and 0.01 turns
    // red although the level is -3. The last case follows a red one and shows that the marker goes
    // back to cyan.
    for (auto c : { Case { { -12.5f, 0.0f }, "clipping cyan" }, Case { { -3.0f, 0.01f }, "clipping red" },
                    Case { { 2.0f, 6.0f }, "clipping red" }, Case { { -60.0f, -60.0f }, "clipping cyan" } })
    {
        log.clear();
        reading = c.reading;
        pinger.ping();
        EXPECT_EQ (log, (CallLog { "level " + juce::String (c.reading.level).toStdString(), c.marker,
                                   "peak " + juce::String (c.reading.peak).toStdString() }));
    }
}

TEST (MeterPresenterTest, AnEmptySourceFailsAtConstructionAndTeardownLeavesTheTimer)
{
    CallLog log;
    nello::test::FakePinger pinger;
    // The constructor shows a first reading, so it calls the empty std::function, which throws
    // std::bad_function_call.
    EXPECT_THROW (core::MeterPresenter (std::make_unique<nello::test::FakeMeter> (log), pinger, {}),
                  std::bad_function_call);
    // A constructor that throws gets no destructor call, so a listener registered before the throw
    // would stay behind in the pinger.
    EXPECT_EQ (pinger.listenerCount(), 0);
    {
        core::MeterPresenter presenter (std::make_unique<nello::test::FakeMeter> (log), pinger,
                                        [] { return engine::Level {}; });
        EXPECT_EQ (pinger.listenerCount(), 1);
    }
    EXPECT_EQ (pinger.listenerCount(), 0);
}

TEST (Rt60PresenterTest, ShowsTheReverbTimeWithTwoDecimalsAndKeepsItsTextWithoutAnEngine)
{
    CallLog log;
    nello::test::FakePinger pinger;
    nello::test::FakeProcessor processor;
    // Unlike the meter, this presenter does not ask for a value when made; the first request comes
    // with the first ping.
    core::Rt60Presenter presenter (std::make_unique<nello::test::FakeLabel> (log), pinger, processor);
    EXPECT_TRUE (log.empty()) << "the layout's initial text stays until the first answer";
    EXPECT_EQ (processor.requests, 0);

    pinger.ping();
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (processor.requests, 1);

    processor.analyzer = std::make_shared<nello::test::FakeAnalyzer>();
    struct Case
    {
        float seconds;
        const char* text;
    };
    // Two decimals with rounding: 0.004 becomes 0.00 and 2.345678 becomes 2.35.
    for (auto c : { Case { 12.0f, "text 12.00 s" }, Case { 0.25f, "text 0.25 s" }, Case { 1.5f, "text 1.50 s" },
                    Case { 0.004f, "text 0.00 s" }, Case { 2.345678f, "text 2.35 s" } })
    {
        log.clear();
        processor.analyzer->rt60 = c.seconds;
        pinger.ping();
        EXPECT_EQ (log, (CallLog { c.text })) << c.seconds;
    }

    log.clear();
    // With the analyzer gone again, a ping must not write at all, so the label keeps the last time
    // it showed.
    processor.analyzer.reset();
    pinger.ping();
    EXPECT_TRUE (log.empty());
}

TEST (Rt60PresenterTest, FormatsWithAPointWhateverTheGlobalLocale)
{
    struct CommaPoint final : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, so the new needs no matching delete. Streams
    // created from here on use the comma unless they set a locale of their own.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new CommaPoint));
    const auto text = core::formatSeconds (1.5);
    // Restored before the check, so that neither the test output nor later tests run with the
    // comma.
    std::locale::global (previous);
    EXPECT_EQ (text, "1.50 s");
}

TEST (MouseOverPresenterTest, ShowsTheLabelExactlyWhileTheMouseIsOverTheField)
{
    CallLog log;
    auto handler = std::make_unique<nello::test::FakeMouseOverHandler>();
    // Taken before the move. Moving the unique_ptr passes on ownership and leaves the object at
    // its address.
    auto& field = *handler;
    {
        core::MouseOverPresenter presenter (std::make_unique<nello::test::FakeShowable> (log), std::move (handler));
        EXPECT_TRUE (log.empty());
        field.enter();
        field.exit();
        field.enter();
        EXPECT_EQ (log, (CallLog { "show 1", "show 0", "show 1" }));
    }
}

TEST (ComponentVisibilityPresenterTest, FollowsTheFlagWithoutPushingItWhenMade)
{
    CallLog log;
    BoolValue flag;
    flag.set (true);
    {
        core::ComponentVisibilityPresenter presenter (std::make_unique<nello::test::FakeShowable> (log), flag);
        EXPECT_TRUE (log.empty());
        // The flag was already true, so this is the first change. The repeated false after it adds
        // no line, and the log has one "show 0" for two calls.
        flag.set (false);
        flag.set (false);
        flag.set (true);
        EXPECT_EQ (log, (CallLog { "show 0", "show 1" }));
    }
    log.clear();
    // The flag outlives the presenter. An empty log here means that the presenter no longer
    // listens.
    flag.set (false);
    EXPECT_TRUE (log.empty());
}

TEST (MouseHoldPresenterTest, TheFlagIsTrueExactlyWhileTheLogoIsHeld)
{
    BoolValue flag;
    auto clickable = std::make_unique<nello::test::FakeClickable>();
    auto& logo = *clickable;
    core::MouseHoldPresenter presenter (std::move (clickable), flag);

    logo.press();
    EXPECT_TRUE (flag.get());
    // A release outside the logo is still reported by the component that saw the press.
    logo.release();
    EXPECT_FALSE (flag.get());
}

// Records launches and addresses instead of opening anything, in two separate fields, so a test
// can check one without the other.
struct CountingUrl final : core::IUrl
{
    void launch() override { ++launches; }
    void setUrl (const std::string& s) override { addresses.push_back (s); }
    int launches = 0;
    std::vector<std::string> addresses;
};

TEST (UrlButtonPresenterTest, EveryClickOpensTheAddress)
{
    CountingUrl url;
    auto button = std::make_unique<nello::test::FakeButton>();
    auto& link = *button;
    {
        core::UrlButtonPresenter presenter (std::move (button), url);
        link.click();
        link.click();
    }
    EXPECT_EQ (url.launches, 2);
}

TEST (DropDownMenuPresenterTest, TheMenuShowsTheChoiceAndAPickSetsIt)
{
    CallLog log;
    auto menu = std::make_unique<nello::test::FakeDropDownMenu> (log);
    auto& box = *menu;
    // Starts at choice 2 of 200. The presenter takes ownership of the value as well as the menu,
    // so both references die with it.
    auto choice = std::make_unique<nello::test::FakeChoiceValue<std::uint64_t>> (2u, 200u);
    auto& reverb = *choice;
    core::DropDownMenuPresenter presenter (std::move (menu), std::move (choice));
    EXPECT_EQ (log, (CallLog { "select 2" }));

    log.clear();
    reverb.set (7u);
    // The pick travels in a circle: the menu tells the presenter, which calls set(4) on the
    // choice, which notifies the presenter, which selects 4 in the menu.
    box.pick (4);
    EXPECT_EQ (reverb.value, 4u);
    // The pick's own echo selects the same item again, which changes nothing.
    EXPECT_EQ (log, (CallLog { "select 7", "select 4" }));

    // Nothing selected is no choice; an index beyond int's range selects nothing either.
    const auto sets = reverb.sets;
    // A menu reports -1 when nothing is selected. It must be dropped before it is converted to the
    // unsigned choice type, where it would become a huge index.
    box.pick (-1);
    EXPECT_EQ (reverb.sets, sets);
    log.clear();
    // 2^40 does not fit into an int. Cutting it to its low 32 bits would give 0 and wrongly select
    // the first item.
    reverb.set (std::uint64_t { 1 } << 40);
    ASSERT_EQ (log.size(), 1u);
    // The first seven characters are "select ". What follows must lie beyond the 200 choices, so
    // that no item matches it.
    EXPECT_GT (std::stoll (log[0].substr (7)), 200);
}

// The presenters that this plug-in makes only through the composition root's unused creators.
struct FakeToggle final : core::IToggleButton, nello::test::FakeListenable<core::IToggleButton::Listener>
{
    explicit FakeToggle (CallLog& l) : log (l) {}
    void setToggleState (bool on) override { log.push_back (std::string ("toggle ") + (on ? "1" : "0")); }
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    // Reports the click without changing or logging a state, so each "toggle" line comes from the
    // presenter.
    void click()
    {
        tell ([] (Listener& l) { l.onClicked(); });
    }
    CallLog& log;
};

TEST (UnusedPresentersTest, ButtonsToggleTheirFlag)
{
    BoolValue flag;
    auto filterButton = std::make_unique<nello::test::FakeButton>();
    auto visibilityButton = std::make_unique<nello::test::FakeButton>();
    auto& filter = *filterButton;
    auto& visibility = *visibilityButton;
    core::FilterLabelPresenter filterPresenter (std::move (filterButton), flag);
    // Both presenters share one flag. The second click must turn it back to false, which shows
    // that a click inverts the flag and does not just set it.
    core::VisibilityButtonPresenter visibilityPresenter (std::move (visibilityButton), flag);

    filter.click();
    EXPECT_TRUE (flag.get());
    visibility.click();
    EXPECT_FALSE (flag.get());
}

TEST (UnusedPresentersTest, DisclosureTriangleShowsAndTogglesItsFlag)
{
    CallLog log;
    BoolValue flag;
    flag.set (true);
    auto toggle = std::make_unique<FakeToggle> (log);
    auto& triangle = *toggle;
    core::DisclosureTrianglePresenter presenter (std::move (toggle), flag);
    EXPECT_EQ (log, (CallLog { "toggle 1" }));

    triangle.click();
    EXPECT_FALSE (flag.get());
    // Set from outside and not by a click, so the triangle has to follow the flag in this
    // direction too.
    flag.set (true);
    EXPECT_EQ (log, (CallLog { "toggle 1", "toggle 0", "toggle 1" }));
}

TEST (UnusedPresentersTest, EQTabsShowTheSelectedOneAndAClickSelects)
{
    // One log for each tab. A tab's page and button write to the same log, so the order "show"
    // before "toggle" is checked as well.
    CallLog firstLog, secondLog;
    nello::test::FakeChoiceValue<EQTab> selected (EQTab::second);
    auto firstButton = std::make_unique<FakeToggle> (firstLog);
    auto& first = *firstButton;
    core::EQTabPresenter firstTab (std::make_unique<nello::test::FakeShowable> (firstLog), std::move (firstButton),
                                   selected, EQTab::first);
    core::EQTabPresenter secondTab (std::make_unique<nello::test::FakeShowable> (secondLog),
                                    std::make_unique<FakeToggle> (secondLog), selected, EQTab::second);
    EXPECT_EQ (firstLog, (CallLog { "show 0", "toggle 0" }));
    EXPECT_EQ (secondLog, (CallLog { "show 1", "toggle 1" }));

    // One click sets the shared choice, and both presenters hear of it: the first shows its page
    // and the second hides its own, although its button was not touched.
    first.click();
    EXPECT_EQ (selected.value, EQTab::first);
    EXPECT_EQ (firstLog, (CallLog { "show 0", "toggle 0", "show 1", "toggle 1" }));
    EXPECT_EQ (secondLog, (CallLog { "show 1", "toggle 1", "show 0", "toggle 0" }));
}

struct FakeEnableable final : core::IEnableable
{
    explicit FakeEnableable (CallLog& l) : log (l) {}
    void setEnabled (bool e) override { log.push_back (std::string ("enable ") + (e ? "1" : "0")); }
    CallLog& log;
};

struct FakeMovable final : core::IMovable
{
    // Keeps only the sum of the movements, so a move that is repeated or missing shows up as a
    // wrong position.
    explicit FakeMovable (int& p) : position (p) {}
    void moveBy (int pixels) override { position += pixels; }
    int& position;
};

TEST (UnusedPresentersTest, EnablementFollowsTheFlagFromTheStart)
{
    CallLog log;
    BoolValue flag;
    // The state is pushed when the presenter is made: the flag starts false, hence "enable 0"
    // before any change.
    core::ComponentEnablementPresenter presenter (std::make_unique<FakeEnableable> (log), flag);
    flag.set (true);
    EXPECT_EQ (log, (CallLog { "enable 0", "enable 1" }));
}

TEST (UnusedPresentersTest, PositionToggleKeepsTheViewDisplacedWhileTheFlagIsFalse)
{
    for (bool initial : { false, true })
    {
        int position = 100;
        BoolValue flag;
        flag.set (initial);
        // A false flag moves the view by 30 at once, from 100 to 130; a true flag leaves it at
        // 100. Moves are relative, so each toggle must undo the one before: starting false, the
        // positions are 130, 100, 130.
        core::ComponentPositionTogglePresenter presenter (std::make_unique<FakeMovable> (position), flag, 30);
        EXPECT_EQ (position, initial ? 100 : 130);
        flag.toggle();
        EXPECT_EQ (position, initial ? 130 : 100);
        flag.toggle();
        EXPECT_EQ (position, initial ? 100 : 130);
    }
}

struct FakeStringValue final : core::IStringValue, nello::test::FakeListenable<core::IStringValue::Listener>
{
    std::string get() const override { return value; }
    // Stores first, then tells the listeners, even if the text is the same as before.
    void set (const std::string& v) override
    {
        value = v;
        tell ([&v] (Listener& l) { l.onValueChanged (v); });
    }
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    std::string value;
};

struct FakeTextEditor final : core::ITextEditor, nello::test::FakeListenable<core::ITextEditor::Listener>
{
    // Text sent to the editor is dropped, since the test follows only the way from the editor to
    // the string.
    void setText (const std::string&) override {}
    void setEditable (bool) override {}
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    // Plays an edit. The argument is the whole text after it, not the characters added.
    void type (const std::string& s)
    {
        tell ([&s] (Listener& l) { l.onTextChanged (s); });
    }
};

TEST (UnusedPresentersTest, TextEditsReachTheStringAndTheStringReachesTheAddress)
{
    FakeStringValue text;
    CountingUrl url;
    auto editor = std::make_unique<FakeTextEditor>();
    auto& field = *editor;
    core::TextEditorPresenter presenter (std::move (editor), text);
    {
        core::ReleaseUrlSynchronizer synchronizer (text, url);
        EXPECT_TRUE (url.addresses.empty()) << "nothing is pushed when made";
        // The edit goes from the field to the TextEditorPresenter, which sets the string; the
        // string then notifies the synchronizer, which passes the address to the url.
        field.type ("https://example.org/release");
        EXPECT_EQ (text.value, "https://example.org/release");
        EXPECT_EQ (url.addresses, (std::vector<std::string> { "https://example.org/release" }));
    }
    // The synchronizer has left its scope and removed itself. The TextEditorPresenter is still
    // alive, so zero also shows that it does not listen to the string.
    EXPECT_EQ (text.listenerCount(), 0);
}
} // namespace

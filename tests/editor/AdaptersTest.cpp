/*
 * Drives small adapters around JUCE combo boxes, buttons, labels and a URL. What is set through a
 * menu or label adapter must show in the widget without a listener hearing of it, while a choice
 * or click made on the widget itself must reach the listeners. Clicks travel through the message
 * queue, so the fixture pumps messages until they arrive. Menu listeners receive an index that is
 * the item's id minus one, as JUCE keeps id 0 for no selection.
 */
#include "editor/views/Button.h"
#include "editor/views/DropDownMenu.h"
#include "editor/views/Label.h"
#include "editor/views/UiScaleDropDownMenu.h"
#include "editor/views/Url.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace fenvox::reverb;

struct SelectionLog final : core::IDropDownMenu::Listener
{
    void onSelectionChanged (int index) override { indices.push_back (index); }
    std::vector<int> indices;
};

class AdaptersTest : public nello::test::MessageThreadTest
{
protected:
    // triggerClick only posts a message, so the click is awaited. JUCE calls a button's listeners
    // before onClick, so an adapter listening to the button has already had the click when the
    // flag turns true. Any onClick the button had is replaced.
    void click (juce::Button& button)
    {
        bool clicked = false;
        button.onClick = [&clicked] { clicked = true; };
        button.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return clicked; }));
    }
};

// The root menu holds nothing but submenus, so a step has to follow the nested items. From id 2,
// the last shown, next wraps to 3; with nothing selected, next takes the first item and previous
// the last.
TEST_F (AdaptersTest, ReverbMenuArrowsStepThroughTheItemsInDisplayOrderAndWrap)
{
    // Display order by ids: 3, 1 (category "X"), then 2 (category "Y").
    juce::ComboBox box;
    juce::TextButton previous, next;
    juce::PopupMenu x, y;
    x.addItem (3, "a");
    x.addItem (1, "b");
    y.addItem (2, "A");
    box.getRootMenu()->addSubMenu ("X", x);
    box.getRootMenu()->addSubMenu ("Y", y);
    DropDownMenu menu (box, previous, next);
    SelectionLog log;
    menu.addListener (&log);

    struct Case
    {
        int selectedId;
        bool pressNext;
        int expectedId;
    };
    for (auto c : { Case { 2, true, 3 }, Case { 2, false, 1 }, Case { 3, false, 2 }, Case { 1, true, 2 },
                    Case { 1, false, 3 }, Case { 0, false, 2 }, Case { 0, true, 3 } })
    {
        box.setSelectedId (c.selectedId, juce::dontSendNotification);
        log.indices.clear();
        click (c.pressNext ? next : previous);
        EXPECT_EQ (box.getSelectedId(), c.expectedId) << c.selectedId << (c.pressNext ? " next" : " previous");
        EXPECT_EQ (log.indices, (std::vector<int> { c.expectedId - 1 })) << "the listeners hear of the arrow's pick";
    }
    menu.removeListener (&log);
}

TEST_F (AdaptersTest, ReverbMenuSelectsSilentlyAndAnIndexWithoutItemSelectsNothing)
{
    juce::ComboBox box;
    juce::TextButton previous, next;
    box.addItem ("Alpha", 1);
    box.addItem ("Beta", 2);
    box.setTextWhenNothingSelected ("Reserved");
    DropDownMenu menu (box, previous, next);
    SelectionLog log;
    menu.addListener (&log);

    menu.setSelectedIndex (1);
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_EQ (box.getText(), "Beta");
    // Index 150 would be id 151, which no item has, so the selection falls back to 0.
    menu.setSelectedIndex (150);
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_TRUE (box.getText().isEmpty()) << "so the box draws its nothing-selected text";
    menu.setText ("ignored");
    EXPECT_TRUE (box.getText().isEmpty());
    // A condition that never holds keeps the message loop running until the limit of 20, giving a
    // notification posted late the chance to show up in the log.
    pumpUntil ([] { return false; }, 20);
    EXPECT_TRUE (log.indices.empty());

    box.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (log.indices, (std::vector<int> { 0 }));
    menu.removeListener (&log);
}

TEST_F (AdaptersTest, ReverbMenuArrowsDoNothingWithoutItems)
{
    juce::ComboBox box;
    juce::TextButton previous, next;
    DropDownMenu menu (box, previous, next);
    SelectionLog log;
    menu.addListener (&log);
    click (next);
    click (previous);
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_TRUE (log.indices.empty());
    menu.removeListener (&log);
}

TEST_F (AdaptersTest, UiSizeMenuTextSelectsTheItemWithThatTextSilently)
{
    juce::ComboBox box;
    int id = 1;
    for (const char* text : { "50%", "75%", "100%", "125%", "150%", "175%", "200%" })
        box.addItem (text, id++);
    UiScaleDropDownMenu menu (box);
    SelectionLog log;
    menu.addListener (&log);

    struct Case
    {
        const char* text;
        int selectedId;
    };
    // "100%" is the third item, hence id 3. A text without an item, such as "87%", leaves id 0 but
    // is still shown, unlike in the reverb menu, where setText changes nothing.
    for (auto c : { Case { "100%", 3 }, Case { "87%", 0 }, Case { "200%", 7 }, Case { "-100%", 0 } })
    {
        menu.setText (c.text);
        EXPECT_EQ (box.getSelectedId(), c.selectedId) << c.text;
        EXPECT_EQ (box.getText(), c.text);
    }
    menu.setSelectedIndex (4);
    EXPECT_EQ (box.getText(), "150%");
    pumpUntil ([] { return false; }, 20);
    EXPECT_TRUE (log.indices.empty());

    box.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (log.indices, (std::vector<int> { 1 }));
    menu.removeListener (&log);
}

TEST_F (AdaptersTest, LabelTakesUtf8TextSilentlyAndKeepsItsVisibilityWhenMade)
{
    struct ChangeCounter final : juce::Label::Listener
    {
        void labelTextChanged (juce::Label*) override { ++changes; }
        int changes = 0;
    } counter;
    juce::Label widget;
    // A JUCE component starts hidden; made visible first, it would reveal a constructor that hides
    // it.
    widget.setVisible (true);
    widget.addListener (&counter);
    Label label (widget);
    EXPECT_TRUE (widget.isVisible());

    label.setText ("EARLY/LATE \xe2\x80\x94");
    EXPECT_EQ (widget.getText(), juce::String (juce::CharPointer_UTF8 ("EARLY/LATE \xe2\x80\x94")));
    EXPECT_EQ (counter.changes, 0);
    label.setVisible (false);
    EXPECT_FALSE (widget.isVisible());
    widget.removeListener (&counter);
}

TEST_F (AdaptersTest, ButtonReportsClicksWhileItLives)
{
    struct ClickCounter final : core::IButton::Listener
    {
        void onClicked() override { ++clicks; }
        int clicks = 0;
    } counter;
    juce::TextButton widget;
    {
        auto button = makeButton (widget);
        button->addListener (&counter);
        // Adding the same listener twice must still count one click, and a null listener must be
        // ignored.
        button->addListener (&counter);
        button->addListener (nullptr);
        click (widget);
        EXPECT_EQ (counter.clicks, 1);
    }
    // The adapter went with its scope but the widget lives on; its click must no longer reach the
    // counter.
    click (widget);
    EXPECT_EQ (counter.clicks, 1);
}

TEST_F (AdaptersTest, UrlKeepsTheAddressItIsGiven)
{
    Url url (juce::URL ("https://fennick.example/"));
    EXPECT_EQ (url.getAddress().toString (false), "https://fennick.example/");
    url.setUrl ("https://fennick.example/sample-rates");
    EXPECT_EQ (url.getAddress().toString (false), "https://fennick.example/sample-rates");
}
} // namespace

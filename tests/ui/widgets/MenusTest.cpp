/*
 * Draws a drop-down menu and a combo box into images and checks their pixels, together with the
 * settings and framework hooks behind them. The drop-down tests start from one shared parameter
 * set and read their expected colours back from it, so a colour changed there needs no second
 * edit. Pressed headers, pop-up items and pop-up backgrounds are drawn by calling the
 * look-and-feel directly with the state as an argument, so no mouse press or open pop-up window is
 * needed.
 */
#include "WidgetTestSupport.h"

#include "ui/FontRegistry.h"
#include "ui/UiPalette.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DropDownMenu.h"

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

// Adds nothing to GuiTest; it only gives these tests a suite name of their own.
class Menus : public GuiTest
{
};

// Normal and clicked states get clearly different colours (green and red arrow, blue and yellow
// border), so a single pixel tells which state was drawn. Giving two of them similar values would
// let the pressed test pass for the wrong state.
DropDownMenuParameterSet reverbMenuSet()
{
    DropDownMenuParameterSet set;
    set.fontBodyHeight = 12.0f;
    set.borderThickness = 2.0f;
    set.fontColor = juce::Colour { 0xFFC0C0C0 };
    set.clickStateHeaderFontColor = juce::Colour { 0xFF808080 };
    set.arrowColor = juce::Colour { 0xFF00FF00 };
    set.clickStateArrowColor = juce::Colour { 0xFFFF0000 };
    set.borderColor = juce::Colour { 0xFF0000FF };
    set.clickStateHeaderBorderColor = juce::Colour { 0xFFFFFF00 };
    set.backgroundColor = juce::Colour { 0xFF202020 };
    set.selectionBackgroundColor = uiPalette::highlightCyan;
    return set;
}

// The arrow ends 7 px before the right edge: 160.532 + 6.468 = 167 of 174. It is centred in
// height, with (17 - 3.383) / 2 = 6.809 px above it. A plain TEST is enough because arrowBounds is
// called without a menu.
TEST (DropDownArrow, GeometryForTheReverbMenu)
{
    const auto arrow = DropDownMenuLookAndFeel::arrowBounds (174, 17);
    EXPECT_NEAR (arrow.getWidth(), 6.468f, 1e-3);
    EXPECT_NEAR (arrow.getHeight(), 3.383f, 1e-3);
    EXPECT_NEAR (arrow.getX(), 160.532f, 1e-3);
    EXPECT_NEAR (arrow.getY(), (17 - 3.383f) / 2, 1e-3);
}

TEST_F (Menus, DropDownHeaderInNormalAndPressedColours)
{
    const auto set = reverbMenuSet();
    DropDownMenu menu (set);
    menu.setSize (174, 17);
    // The text has to be wider than the header, or the check that nothing runs under the arrow
    // would prove nothing.
    menu.addItem ("A very long reverb name that does not fit the header", 1);
    menu.setSelectedId (1, juce::dontSendNotification);
    EXPECT_FALSE (menu.getWantsKeyboardFocus());
    EXPECT_FLOAT_EQ (menu.getDropDownMenuLookAndFeel().getFont().getHeightInPoints(), 12.0f);
    EXPECT_EQ (menu.getDropDownMenuLookAndFeel().getFont().getTypefacePtr(), getHeeboLightTypeface().getTypefacePtr());

    auto image = render (menu);
    // Arrow centre (163.8, 8.5) and a point at its tip row; border on the edge; background inside.
    EXPECT_TRUE (near (image.getPixelAt (163, 8), set.arrowColor, 20)) << image.getPixelAt (163, 8).toString();
    EXPECT_TRUE (near (image.getPixelAt (87, 0), set.borderColor, 3)) << image.getPixelAt (87, 0).toString();
    // x = 170 lies right of the arrow, which ends at 167, and y = 12 lies above the 2 px bottom
    // border, which starts at 15. Only background can show here.
    EXPECT_TRUE (near (image.getPixelAt (170, 12), set.backgroundColor, 3));
    // The header text starts 6 pixels in and ends in an ellipsis before the arrow.
    EXPECT_EQ (countNear (image, { 0, 2, 6, 13 }, set.fontColor, 60), 0);
    // Rows 2 to 14 leave out the 2 px border at top and bottom.
    EXPECT_GT (countNear (image, { 6, 2, 40, 13 }, set.fontColor, 60), 5);
    EXPECT_EQ (countNear (image, { 158, 0, 16, 17 }, set.fontColor, 60), 0); // none under or past the arrow
    EXPECT_TRUE (getTextBoxOf (menu) != nullptr);
    // BorderSize takes top, left, bottom, right, so the text box itself supplies the 6 px indent
    // measured above.
    EXPECT_EQ (getTextBoxOf (menu)->getBorderSize(), juce::BorderSize<int> (1, 6, 1, 6));

    // Pressed: the framework draws the header with the button down.
    auto& lookAndFeel = menu.getDropDownMenuLookAndFeel();
    // The fourth argument is the button-down flag. Passing it by hand gives the pressed look
    // without changing the menu's own state.
    image = renderWith (174, 17,
                        [&] (juce::Graphics& g) { lookAndFeel.drawComboBox (g, 174, 17, true, 0, 0, 174, 17, menu); });
    EXPECT_TRUE (near (image.getPixelAt (163, 8), set.clickStateArrowColor, 20))
        << image.getPixelAt (163, 8).toString();
    EXPECT_TRUE (near (image.getPixelAt (87, 0), set.clickStateHeaderBorderColor, 3));
    // The pressed colours must come from the flag of that one call and must not stay behind in the
    // look-and-feel.
    image = render (menu); // and back to normal at the next drawing
    EXPECT_TRUE (near (image.getPixelAt (163, 8), set.arrowColor, 20));
}

TEST_F (Menus, DropDownWithoutBorderAndSetters)
{
    auto set = reverbMenuSet();
    set.borderThickness = 0.0f;
    DropDownMenu menu (set);
    menu.setSize (46, 12);
    const auto image = render (menu);
    EXPECT_EQ (countNear (image, menu.getLocalBounds(), set.borderColor, 40), 0);

    menu.setFontBodyHeight (9.0f);
    menu.setBorderThickness (1.5f);
    const juce::Colour c { 0xFF123456 };
    // Only the eleventh colour differs from the others, so selectionBackground can match only if
    // it is taken from the last argument.
    menu.setColours (c, c, c, c, c, c, c, c, c, c, juce::Colour { 0xFF654321 });
    auto& lookAndFeel = menu.getDropDownMenuLookAndFeel();
    EXPECT_FLOAT_EQ (lookAndFeel.getFont().getHeightInPoints(), 9.0f);
    EXPECT_EQ (lookAndFeel.getBorderThickness(), 1.5f);
    EXPECT_EQ (lookAndFeel.getColours().background, c);
    EXPECT_EQ (lookAndFeel.getColours().selectionBackground, juce::Colour { 0xFF654321 });
}

TEST_F (Menus, DropDownPopUpBelowWithoutShadowAndFlatItems)
{
    const auto set = reverbMenuSet();
    DropDownMenu menu (set);
    menu.setSize (174, 17);
    auto& lookAndFeel = menu.getDropDownMenuLookAndFeel();
    EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (menu, *getTextBoxOf (menu)).getPreferredPopupDirection(),
               juce::PopupMenu::Options::PopupDirection::downwards);
    // The flag is masked out on its own, so other window flags may be set without failing the
    // test.
    EXPECT_EQ (lookAndFeel.getMenuWindowFlags() & juce::ComponentPeer::windowHasDropShadow, 0);
    // JUCE looks at this colour's alpha when it decides whether the menu window is opaque, and a
    // translucent background needs a window that is not.
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId), juce::Colour { 0x00000000 });

    // A highlighted item with a sub-menu: black text on the selection colour and no arrow of its own.
    const auto item = [&] (bool highlighted, bool hasSubMenu) {
        return renderWith (174, 20, [&] (juce::Graphics& g) {
            // The flags after the area are separator, active, highlighted, ticked and sub-menu.
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, 174, 20 }, false, true, highlighted, false, hasSubMenu, "Halls",
                                           "", nullptr, nullptr);
        });
    };
    auto image = item (true, true);
    // x = 170 is where a sub-menu arrow would be expected at the right end, so plain selection
    // colour here shows that none was drawn.
    EXPECT_TRUE (near (image.getPixelAt (170, 10), set.selectionBackgroundColor));
    EXPECT_TRUE (near (image.getPixelAt (2, 10), set.selectionBackgroundColor));
    EXPECT_GT (countNear (image, { 6, 0, 40, 20 }, juce::Colour { 0xFF000000 }, 60), 5);
    // Without highlight the right part stays wholly unpainted: no arrow, and no item background
    // either, since the pop-up draws its own.
    EXPECT_EQ (countPainted (item (false, true), { 100, 0, 74, 20 }), 0);
    image = item (false, false);
    EXPECT_GT (countNear (image, { 6, 0, 40, 20 }, set.fontColor, 60), 5);
    EXPECT_EQ (countPainted (image, { 0, 0, 6, 20 }), 0);

    // The pop-up's translucent background lies over the opaque dark base.
    auto translucent = set;
    // An alpha of 0x80 gives white a share of 128 / 255, about 0.502, over the dark base.
    translucent.backgroundColor = juce::Colour { 0x80FFFFFF };
    DropDownMenu other (translucent);
    image = renderWith (100, 60, [&] (juce::Graphics& g) {
        other.getDropDownMenuLookAndFeel().drawPopupMenuBackground (g, 100, 60);
    });
    EXPECT_TRUE (near (image.getPixelAt (50, 30),
                       uiPalette::darkBackground.interpolatedWith (juce::Colours::white, 128.0f / 255.0f), 3))
        << image.getPixelAt (50, 30).toString();
}

TEST_F (Menus, DropDownBuildsSubMenusTheFrameworkOpens)
{
    DropDownMenu menu (reverbMenuSet());
    juce::PopupMenu halls;
    halls.addItem (1, "Concert Hall");
    halls.addItem (2, "Chamber");
    // JUCE takes the sub-menu by value, so halls must have its items before this call.
    menu.getRootMenu()->addSubMenu ("Halls", halls);
    menu.getRootMenu()->addItem (3, "Plate");
    // The count goes into sub-menus: two halls and the plate make 3, while the "Halls" entry has
    // no ID and is not counted.
    EXPECT_EQ (menu.getNumItems(), 3);
    // ID 2 exists only inside the sub-menu, so selecting it shows that the lookup searches nested
    // menus too.
    menu.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (menu.getText(), "Chamber");
    menu.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (menu.getText(), "Plate");
}

TEST_F (Menus, ComboBoxHeaderAndPopUp)
{
    ComboBox box ("size", getHeeboMediumTypeface());
    box.setSize (80, 20);
    box.addItem ("100 %", 1);
    box.addItem ("200 %", 2);
    box.setItemEnabled (2, false);
    box.setSelectedId (1, juce::dontSendNotification);
    EXPECT_EQ (box.getName(), "size");
    EXPECT_FALSE (box.getWantsKeyboardFocus());

    auto image = render (box);
    // The tick lies in the square's middle half, filled #18EFE3; the text sits right of 1.15 h.
    EXPECT_GT (countNear (image, { 5, 5, 10, 10 }, juce::Colour { 0xFF18EFE3 }, 60), 3);
    // For a height of 20 the text starts at 1.15 * 20 = 23 and takes the remaining 80 - 23 = 57
    // px.
    EXPECT_EQ (getTextBoxOf (box)->getBounds(), juce::Rectangle<int> (23, 0, 57, 20));
    box.setEnabled (false);
    const auto disabled = render (box);
    EXPECT_EQ (countNear (disabled, { 5, 5, 10, 10 }, juce::Colour { 0xFF18EFE3 }, 60), 0); // half opacity

    auto& lookAndFeel = box.getLookAndFeel();
    EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (box, *getTextBoxOf (box)).getPreferredPopupDirection(),
               juce::PopupMenu::Options::PopupDirection::upwards);
    // An inactive item's text at 30 % opacity.
    const auto item = [&] (bool active) {
        return renderWith (80, 20, [&] (juce::Graphics& g) {
            // The active flag is passed directly, so both looks are drawn from the same text and
            // area.
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, 80, 20 }, false, active, false, false, false, "200 %", "",
                                           nullptr, nullptr);
        });
    };
    EXPECT_GT (countNear (item (true), { 27, 2, 50, 16 }, juce::Colour { 0xFF51E8D8 }, 40), 5);
    // At 30 % opacity no pixel comes within 40 of the full text colour, so the count falls to
    // zero.
    EXPECT_EQ (countNear (item (false), { 27, 2, 50, 16 }, juce::Colour { 0xFF51E8D8 }, 40), 0);
}
} // namespace

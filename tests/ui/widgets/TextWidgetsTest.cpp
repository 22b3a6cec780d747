/*
 * Checks labels, text buttons, text fields and a separator, partly through their getters and
 * partly by rendering them to an image and reading pixels back. Where a widget takes a parameter
 * set, the test fills it first, constructs the widget, gives it a size and then calls mouse
 * handlers or setters directly. Widgets and sets are locals, so no state passes between tests. The
 * pixel coordinates depend on the size given just before the render.
 */
#include "WidgetTestSupport.h"

#include "ui/FontRegistry.h"
#include "ui/UiPalette.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/SeparatorComponent.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/TextField.h"

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

class TextWidgets : public GuiTest
{
};

// Gives the three mouse states pure green, red and blue, so a colour read back tells which state
// set it. The values are ARGB with full alpha. Fields not set here keep their defaults, which the
// construction test checks for typeface and alignment.
LabelParameterSet colouredLabelSet()
{
    LabelParameterSet set;
    set.text = "RT60";
    set.textColor = juce::Colour { 0xFF00FF00 };
    set.hoverStateTextColor = juce::Colour { 0xFFFF0000 };
    set.clickStateTextColor = juce::Colour { 0xFF0000FF };
    set.fontBodyHeight = 20.0f;
    return set;
}

TEST_F (TextWidgets, LabelColourFollowsTheMouse)
{
    Label label (colouredLabelSet());
    label.setSize (100, 30);
    const auto colour = [&] { return label.findColour (juce::Label::textColourId); };
    // One event serves all the calls. Its point (10, 10) lies inside the 100 by 30 label, which
    // matters for the release: that is why it ends in the hover colour and not the normal one.
    const auto at = mouseEvent (label, { 10, 10 });
    EXPECT_EQ (colour(), juce::Colour { 0xFF00FF00 });
    label.mouseEnter (at);
    EXPECT_EQ (colour(), juce::Colour { 0xFFFF0000 });
    label.mouseDown (at);
    EXPECT_EQ (colour(), juce::Colour { 0xFF0000FF });
    label.mouseUp (at);
    EXPECT_EQ (colour(), juce::Colour { 0xFFFF0000 }); // pressed and released on it: hover
    EXPECT_FALSE (label.isBeingEdited());              // a click never opens the editor
    label.mouseExit (at);
    EXPECT_EQ (colour(), juce::Colour { 0xFF00FF00 });

    // New colours: the normal one at once, the others from the next hover and press.
    label.setTextColour (juce::Colour { 0xFF111111 });
    label.setHoverTextColour (juce::Colour { 0xFF222222 });
    label.setClickTextColour (juce::Colour { 0xFF333333 });
    // The exit above put the label back in its normal state, so the normal colour shows although
    // the press colour was set last.
    EXPECT_EQ (colour(), juce::Colour { 0xFF111111 });
    label.mouseEnter (at);
    EXPECT_EQ (colour(), juce::Colour { 0xFF222222 });
    label.mouseDown (at);
    EXPECT_EQ (colour(), juce::Colour { 0xFF333333 });
}

TEST_F (TextWidgets, LabelConstructionAndSetters)
{
    Label label (colouredLabelSet());
    label.setSize (100, 30);
    EXPECT_EQ (label.getText(), "RT60");
    EXPECT_EQ (label.getName(), "");
    // The set names no background or outline colour, so both come out fully transparent, with an
    // alpha byte of 00.
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), juce::Colour { 0x00000000 });
    EXPECT_EQ (label.findColour (juce::Label::outlineColourId), juce::Colour { 0x00000000 });
    EXPECT_FLOAT_EQ (label.getFont().getHeightInPoints(), 20.0f);
    // Typefaces are compared by pointer: the label's font must share the registry's typeface
    // object, not just its name.
    EXPECT_EQ (label.getFont().getTypefacePtr(), getHeeboRegularTypeface().getTypefacePtr());
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);

    label.setFont (getHeeboLightTypeface()); // keeps the point height
    EXPECT_FLOAT_EQ (label.getFont().getHeightInPoints(), 20.0f);
    EXPECT_EQ (label.getFont().getTypefacePtr(), getHeeboLightTypeface().getTypefacePtr());
    label.setFontBodyHeight (9.0f); // keeps the typeface
    EXPECT_FLOAT_EQ (label.getFont().getHeightInPoints(), 9.0f);
    EXPECT_EQ (label.getFont().getTypefacePtr(), getHeeboLightTypeface().getTypefacePtr());
    label.setTextAlignment (textAlignmentForName ("Right"));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredRight);

    // Counts text change callbacks. It is declared after the label and so destroyed before it,
    // which is why it must be removed as a listener before the scope ends.
    struct Counter : juce::Label::Listener
    {
        int changes = 0;
        void labelTextChanged (juce::Label*) override { ++changes; }
    } counter;
    label.addListener (&counter);
    label.setText (std::string ("2.4 s"));
    label.removeListener (&counter);
    EXPECT_EQ (label.getText(), "2.4 s");
    // This setter changes the text silently, so a listener is not told of text that the program
    // puts in through it.
    EXPECT_EQ (counter.changes, 0);
}

TEST_F (TextWidgets, LabelRendersItsTextInItsColour)
{
    auto set = colouredLabelSet();
    set.text = "HALL";
    Label label (set);
    label.setSize (100, 30);
    const auto image = render (label);
    // Glyph edges blend into the background, so a minimum of matching pixels is asked for, not an
    // exact number. Columns 0 to 59 must hold text and columns 70 to 99 must be empty; the ten
    // between are unchecked, which leaves room for small differences in glyph width.
    EXPECT_GT (countNear (image, { 0, 0, 60, 30 }, set.textColor, 10), 10);
    EXPECT_EQ (countPainted (image, { 70, 0, 30, 30 }), 0); // left-aligned: nothing at the right
}

TEST_F (TextWidgets, TextButtonStatesDrawTheirColours)
{
    TextButtonParameterSet set;
    set.buttonText = "Info";
    set.backgroundColor = juce::Colour { 0xFF203040 };
    set.hoverStateBackgroundColor = juce::Colour { 0xFF405060 };
    set.clickStateBackgroundColor = juce::Colour { 0xFF607080 };
    set.borderColor = juce::Colour { 0xFFFF0000 };
    set.hoverStateBorderColor = juce::Colour { 0xFF00FF00 };
    set.clickStateBorderColor = juce::Colour { 0xFF0000FF };
    TextButton button ("", set);
    button.setSize (100, 30);
    EXPECT_EQ (button.getButtonText(), "Info");
    EXPECT_FLOAT_EQ (button.getTextButtonLookAndFeel().getFont().getHeightInPoints(), 16.0f);

    // Expected fill and border per state. The last row holds the disabled rule: the fill turns to
    // disabledGrey while the border keeps its normal colour.
    const struct
    {
        juce::Button::ButtonState state;
        bool enabled;
        juce::Colour fill, border;
    } rows[] = {
        { juce::Button::buttonNormal, true, set.backgroundColor, set.borderColor },
        { juce::Button::buttonOver, true, set.hoverStateBackgroundColor, set.hoverStateBorderColor },
        { juce::Button::buttonDown, true, set.clickStateBackgroundColor, set.clickStateBorderColor },
        { juce::Button::buttonNormal, false, uiPalette::disabledGrey, set.borderColor },
    };
    for (const auto& row : rows)
    {
        // Enablement comes first because a JUCE button works out its state anew when enablement
        // changes, which would overwrite a state set earlier.
        button.setEnabled (row.enabled);
        button.setState (row.state);
        const auto image = render (button);
        // (8, 15) is at half height near the left side, clear of text and border; (50, 0) is the
        // middle of the top row, away from the corners.
        EXPECT_TRUE (near (image.getPixelAt (8, 15), row.fill))
            << row.state << " " << image.getPixelAt (8, 15).toString();
        EXPECT_TRUE (near (image.getPixelAt (50, 0), row.border, 2))
            << row.state << " " << image.getPixelAt (50, 0).toString();
    }
    // Disabled text is light grey, enabled text white.
    button.setEnabled (false);
    EXPECT_GT (countNear (render (button), { 30, 5, 40, 20 }, uiPalette::lightGrey, 10), 5);
    // No white may be left, which shows that the grey replaces the enabled colour and is not
    // merely mixed in.
    EXPECT_EQ (countNear (render (button), { 30, 5, 40, 20 }, juce::Colour { 0xFFFFFFFF }, 10), 0);
    button.setEnabled (true);
    button.setState (juce::Button::buttonNormal);
    EXPECT_GT (countNear (render (button), { 30, 5, 40, 20 }, juce::Colour { 0xFFFFFFFF }, 10), 5);
}

TEST_F (TextWidgets, TextButtonSetters)
{
    TextButton button ("", TextButtonParameterSet {});
    button.setSize (100, 30);
    button.setFontBodyHeight (11.0f);
    // Set after the height on purpose of order: changing the typeface must keep the 11 points and
    // not bring back the default of 16.
    button.setFont (getHeeboLightTypeface());
    const auto& lookAndFeel = button.getTextButtonLookAndFeel();
    EXPECT_FLOAT_EQ (lookAndFeel.getFont().getHeightInPoints(), 11.0f);
    EXPECT_EQ (lookAndFeel.getFont().getTypefacePtr(), getHeeboLightTypeface().getTypefacePtr());

    // Nine colours that differ in their last byte, so swapped arguments fail at their own index.
    // If hover text and click text changed places, the checks for i = 1 and i = 2 would fail.
    const juce::Colour c[9] = { juce::Colour { 0xFF000001 }, juce::Colour { 0xFF000002 }, juce::Colour { 0xFF000003 },
                                juce::Colour { 0xFF000004 }, juce::Colour { 0xFF000005 }, juce::Colour { 0xFF000006 },
                                juce::Colour { 0xFF000007 }, juce::Colour { 0xFF000008 }, juce::Colour { 0xFF000009 } };
    button.setColours (c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    const auto& set = lookAndFeel.getColours();
    const juce::Colour got[9] = { set.text,       set.hoverText,       set.clickText,
                                  set.background, set.hoverBackground, set.clickBackground,
                                  set.border,     set.hoverBorder,     set.clickBorder };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (got[i], c[i]) << i;
}

TEST_F (TextWidgets, TextFieldConstructionAndModes)
{
    TextFieldParameterSet set;
    set.text = "Sample rate not supported";
    set.isReadOnly = true;
    set.isMultiLine = true;
    set.lineSpacing = 0.5f;
    set.fontBodyHeight = 13.0f;
    TextField field ("", 0, set);
    field.setSize (250, 60);
    EXPECT_EQ (field.getText(), "Sample rate not supported");
    EXPECT_TRUE (field.isReadOnly());
    // The caret follows the read-only state: setReadOnly (false) further down brings it back with
    // no other call.
    EXPECT_FALSE (field.isCaretVisible());
    EXPECT_TRUE (field.isMultiLine());
    EXPECT_FLOAT_EQ (field.getLineSpacing(), 1.0f); // below 1 counts as 1
    // The set gives neither hint nor alignment, so this line and the next check the defaults.
    EXPECT_EQ (field.getTextToShowWhenEmpty(), "Hint text");
    EXPECT_EQ (field.getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (field.getFont().getHeightInPoints(), 13.0f);

    field.setReadOnly (false);
    EXPECT_TRUE (field.isCaretVisible());
    field.setLineSpacing (1.5f);
    EXPECT_FLOAT_EQ (field.getLineSpacing(), 1.5f);
    field.setFontBodyHeight (10.0f);
    EXPECT_FLOAT_EQ (field.getFont().getHeightInPoints(), 10.0f);
    field.setColours (juce::Colour { 0xFFAA0000 }, juce::Colour { 0xFF000000 }, juce::Colour { 0xFF000000 },
                      juce::Colour { 0xFF000000 });
    EXPECT_EQ (field.findColour (juce::TextEditor::textColourId), juce::Colour { 0xFFAA0000 });
}

TEST_F (TextWidgets, TextFieldBackgroundAndOutline)
{
    TextFieldParameterSet set;
    set.text = "";
    set.hintText = "";
    set.backgroundColor = juce::Colour { 0xFF304050 };
    set.showOutline = false;
    TextField field ("", 0, set);
    field.setSize (250, 30);
    auto image = render (field);
    EXPECT_TRUE (near (image.getPixelAt (125, 15), set.backgroundColor));
    // White is the outline's colour, so a count of zero over the whole field shows that no part of
    // the outline is drawn.
    EXPECT_EQ (countNear (image, field.getLocalBounds(), juce::Colour { 0xFFFFFFFF }, 30), 0);

    // With outline: a 1-pixel white rounded line on the half-pixel inset, i.e. the border pixels.
    field.setShowOutline (true);
    image = render (field);
    EXPECT_TRUE (near (image.getPixelAt (125, 0), juce::Colour { 0xFFFFFFFF }, 3))
        << image.getPixelAt (125, 0).toString();
    EXPECT_TRUE (near (image.getPixelAt (0, 15), juce::Colour { 0xFFFFFFFF }, 3));
    // A 1-pixel line centred on y = 0.5 covers exactly y = 0 to 1, so row 0 is white and row 1
    // keeps the background. Centred on y = 0 it would lose half its width and leave row 0 half
    // covered.
    EXPECT_TRUE (near (image.getPixelAt (125, 1), set.backgroundColor));

    // Transparent background colours leave the field undrawn.
    field.setShowOutline (false);
    // An alpha byte of 00 hides the last three colours whatever their RGB part. The outline is
    // switched off beforehand, since its white would count as painted.
    field.setColours (juce::Colour { 0xFF3C3D3F }, juce::Colour { 0x00EAEAEA }, juce::Colour { 0x00EAEAEA },
                      juce::Colour { 0x00EAEAEA });
    EXPECT_EQ (countPainted (render (field), field.getLocalBounds()), 0);
}

TEST_F (TextWidgets, SeparatorShowsAHalfPixelWhiteLineAtItsTop)
{
    SeparatorComponent separator;
    separator.setSize (300, 10);
    const auto image = render (separator);
    const auto top = image.getPixelAt (150, 0);
    // Alpha is forced to 1 to compare the colour alone; the next line checks coverage. Half a
    // pixel gives 0.5 * 255 = 127.5, hence 128 with some room.
    EXPECT_TRUE (near (top.withAlpha (1.0f), juce::Colour { 0xFFFFFFFF }, 2));
    EXPECT_NEAR (top.getAlpha(), 128, 10);
    EXPECT_EQ (countPainted (image, { 0, 1, 300, 9 }), 0);
}
} // namespace

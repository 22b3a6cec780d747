/*
 * Draws the text, menu and slider widgets in their main states at 200 % and gathers the captioned
 * pictures on one contact sheet, saved as a PNG for a person to look over. A single test runs from
 * top to bottom: it builds a widget, puts it in a state by direct calls, renders it at once and
 * hands the picture to the sheet. Widgets are reused between pictures, so a state set for one
 * carries over to the next unless it is undone, and the order of calls matters. Pop-ups are
 * painted through their look-and-feel without being opened. The test itself expects only that the
 * saved file exists, so a change in looks has to be spotted by eye.
 */
#include "WidgetTestSupport.h"

#include "ui/FontRegistry.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DropDownMenu.h"
#include "ui/widgets/Knob.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/LinearSlider.h"
#include "ui/widgets/RotarySlider.h"
#include "ui/widgets/SeparatorComponent.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/ValueField.h"

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

constexpr float scale = 2.0f; // drawn at 200 %, where blur or jagged edges show first

class TextAndSliderContactSheet : public GuiTest
{
};

// Fixes the second gradient colour and the font height, so that the ValueField rows below differ
// only in first colour, gradient direction, text colour and decimals.
ValueFieldParameterSet valueFieldSet (juce::uint32 colour1, int direction, juce::uint32 text, std::size_t decimals)
{
    ValueFieldParameterSet set;
    set.color1 = juce::Colour { colour1 };
    set.color2 = juce::Colour { 0xFF00FFFE };
    set.gradientDirection = direction;
    set.textColor = juce::Colour { text };
    set.fontBodyHeight = 12.0f;
    set.decimalCount = decimals;
    return set;
}

TEST_F (TextAndSliderContactSheet, EveryWidgetInItsStates)
{
    ContactSheet sheet;

    LabelParameterSet labelSet;
    labelSet.text = "Reverb Time";
    labelSet.hoverStateTextColor = juce::Colour { 0xFF00FFFE };
    labelSet.clickStateTextColor = juce::Colour { 0xFF057EB7 };
    Label label (labelSet);
    label.setSize (100, 30);
    // One event serves both hover and press; its point lies well inside the 100 by 30 label.
    const auto at = mouseEvent (label, { 5, 5 });
    sheet.add ("Label normal", render (label, scale));
    // The handlers are called directly, so no real pointer is needed. No mouseExit or mouseUp
    // follows, so the label is left pressed; a further picture of it would have to undo that
    // first.
    label.mouseEnter (at);
    sheet.add ("Label hover", render (label, scale));
    label.mouseDown (at);
    sheet.add ("Label pressed", render (label, scale));

    TextButtonParameterSet buttonSet;
    buttonSet.buttonText = "More info";
    TextButton button ("", buttonSet);
    button.setSize (100, 30);
    const std::pair<juce::Button::ButtonState, const char*> states[] = {
        { juce::Button::buttonNormal, "TextButton normal" },
        { juce::Button::buttonOver, "TextButton hover" },
        { juce::Button::buttonDown, "TextButton pressed" }
    };
    for (const auto& [state, caption] : states)
    {
        button.setState (state);
        sheet.add (caption, render (button, scale));
    }
    // The loop ends with the button held down, so it goes back to normal before being disabled;
    // otherwise the last picture would start from the pressed state.
    button.setState (juce::Button::buttonNormal);
    button.setEnabled (false);
    sheet.add ("TextButton disabled", render (button, scale));

    TextField field ("", 0, TextFieldParameterSet {});
    field.setSize (250, 30);
    sheet.add ("TextField hint, outline", render (field, scale));
    TextFieldParameterSet messageSet;
    messageSet.text = "The host's sample rate is not supported. Please choose 44.1, 48, 88.2 or 96 kHz.";
    messageSet.isReadOnly = true;
    messageSet.isMultiLine = true;
    messageSet.showOutline = false;
    messageSet.textColor = juce::Colour { 0xFFD8D8D8 };
    // All three states share one colour with alpha 0, so the message has no visible background of
    // its own, whether idle, hovered or clicked.
    messageSet.backgroundColor = messageSet.hoverStateBackgroundColor = messageSet.clickStateBackgroundColor =
        juce::Colour { 0x00EAEAEA };
    TextField message ("", 0, messageSet);
    message.setSize (250, 44);
    sheet.add ("TextField read-only", render (message, scale));

    SeparatorComponent separator;
    separator.setSize (300, 10);
    sheet.add ("Separator", render (separator, scale));

    DropDownMenuParameterSet menuSet;
    menuSet.fontBodyHeight = 12.0f;
    DropDownMenu menu (menuSet);
    menu.setSize (174, 17);
    menu.addItem ("Concert Hall Stockholm, large stage", 1);
    // The id must match the one given to addItem, and it can't be 0, which JUCE keeps for "nothing
    // selected".
    menu.setSelectedId (1, juce::dontSendNotification);
    sheet.add ("DropDownMenu", render (menu, scale));
    auto& menuLook = menu.getDropDownMenuLookAndFeel();
    sheet.add ("DropDownMenu pressed", renderWith (
                                           174, 17,
                                           [&] (juce::Graphics& g) {
                                               // The fourth argument, true, means the button is
                                               // down, which gives the pressed look without opening
                                               // the menu.
                                               menuLook.drawComboBox (g, 174, 17, true, 0, 0, 174, 17, menu);
                                               // The look-and-feel call above doesn't paint child
                                               // components, so the first child is painted
                                               // separately, and after the box so that it lies on
                                               // top.
                                               menu.getChildComponent (0)->paintEntireComponent (g, true);
                                           },
                                           scale));
    sheet.add ("DropDownMenu pop-up", renderWith (
                                          174, 70,
                                          [&] (juce::Graphics& g) {
                                              menuLook.drawPopupMenuBackground (g, 174, 70);
                                              const char* items[] = { "Halls", "Chambers", "Plates" };
                                              // Rows are 20 high from y 4, so they start at 4, 24
                                              // and 44 and end at 64 within the 70-pixel
                                              // background. The first row has a sub-menu, the
                                              // second is highlighted and the third is plain.
                                              for (int i = 0; i < 3; ++i)
                                                  menuLook.drawPopupMenuItem (g, { 0, 4 + i * 20, 174, 20 }, false,
                                                                              true, i == 1, false, i == 0, items[i], "",
                                                                              nullptr, nullptr);
                                          },
                                          scale));

    ComboBox combo ("", getHeeboMediumTypeface());
    combo.setSize (80, 20);
    combo.addItem ("100 %", 1);
    combo.setSelectedId (1, juce::dontSendNotification);
    sheet.add ("ComboBox", render (combo, scale));
    auto& comboLook = combo.getLookAndFeel();
    sheet.add ("ComboBox pop-up", renderWith (
                                      80, 50,
                                      [&] (juce::Graphics& g) {
                                          comboLook.drawPopupMenuBackground (g, 80, 50);
                                          // Active, highlighted and ticked: the chosen entry with
                                          // the pointer over it.
                                          comboLook.drawPopupMenuItem (g, { 0, 2, 80, 20 }, false, true, true, true,
                                                                       false, "100 %", "", nullptr, nullptr);
                                          // Inactive, neither highlighted nor ticked. It starts at
                                          // y 24, 2 pixels below the end of the first row.
                                          comboLook.drawPopupMenuItem (g, { 0, 24, 80, 20 }, false, false, false, false,
                                                                       false, "200 %", "", nullptr, nullptr);
                                      },
                                      scale));
    combo.setEnabled (false);
    sheet.add ("ComboBox disabled", render (combo, scale));

    KnobParameterSet knobSet;
    knobSet.segmentCount = 4;
    knobSet.fontBodyHeight = 11.0f;
    knobSet.backgroundColor = juce::Colour { 0xFF1C202D };
    Knob knob (knobSet);
    knob.setSize (60, 60);
    // The two ends of the knob's range and a value between them, to show an empty, a partial and a
    // full arc.
    for (const double value : { 0.0, 40000.0, 99999.0 })
    {
        knob.setValue (value, juce::dontSendNotification);
        sheet.add ("Knob " + juce::String (value, 0).toStdString(), render (knob, scale));
    }
    // The same knob goes on with its colours and font but changes from four segments to one; 12345
    // now reads "12.3k".
    knob.setShowKiloUnits (true);
    knob.setSegmentCount (1);
    knob.setValue (12345.0, juce::dontSendNotification);
    sheet.add ("Knob kilo, 1 segment", render (knob, scale));

    LinearSlider slider (12, 3, 0);
    slider.setSize (134, 20);
    slider.setValue (30.0, juce::dontSendNotification);
    sheet.add ("LinearSlider 30", render (slider, scale));

    RotarySlider rotary ("");
    rotary.setSize (50, 50);
    rotary.setValue (0.7, juce::dontSendNotification);
    sheet.add ("RotarySlider", render (rotary, scale));
    // The value stays at 0.7, so the arc can be compared with the enabled picture above.
    rotary.setEnabled (false);
    sheet.add ("RotarySlider disabled", render (rotary, scale));

    // Each row holds a caption, its settings and the value to show. The first asks for one decimal
    // because -12.5 would lose its half with none.
    const struct
    {
        const char* caption;
        ValueFieldParameterSet set;
        double value;
    } fields[] = { { "ValueField input -12.5 dB", valueFieldSet (0xFF00FFFE, 0, 0xFF00FFFE, 1), -12.5 },
                   { "ValueField early/late", valueFieldSet (0xFF00FFA5, 0, 0xFF00FFA5, 0), 35.0 },
                   { "ValueField dry/wet", valueFieldSet (0xFF006DFF, 1, 0xFF00FFFE, 0), 60.0 } };
    for (const auto& row : fields)
    {
        // The settings go in through the constructor, so each row gets a field of its own.
        ValueField valueField (row.set);
        valueField.setSize (50, 18);
        valueField.setValue (row.value, juce::dontSendNotification);
        sheet.add (row.caption, render (valueField, scale));
    }

    const auto file = sheet.save ("ui-contact-sheet-text-menus-sliders.png", 4);
    EXPECT_TRUE (file.existsAsFile());
}
} // namespace

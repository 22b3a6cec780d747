/*
 * Drives a ValueField through synthetic mouse and key events and checks its value, its text, its
 * rendered pixels and the listener calls it makes. The fixture holds one field built from a
 * default parameter set and a log registered as its listener. Edit tests go through openEditor(),
 * type or paste into the returned editor, send Return or Escape, and then deliver posted messages
 * before looking at the outcome. Tests set their starting value without notification and clear the
 * log, so that it holds just the calls of the gesture under test.
 */
#include "WidgetTestSupport.h"

#include "ui/widgets/ValueField.h"

#include <string>
#include <vector>

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

// Direction 1 selects the vertical entry of gradientFactories, so color1 lies at the top and
// color2 at the bottom. With no decimals, a value of 42.0 is shown as "42".
ValueFieldParameterSet dryWetSet()
{
    ValueFieldParameterSet set;
    set.color1 = juce::Colour { 0xFF006DFF };
    set.color2 = juce::Colour { 0xFF00FFFE };
    set.gradientDirection = 1;
    set.textColor = juce::Colour { 0xFF00FFFE };
    set.fontBodyHeight = 12.0f;
    set.decimalCount = 0;
    return set;
}

/** Records the slider's listener calls in order, with the value at each. */
struct CallLog : juce::Slider::Listener
{
    // Values are written with two decimals, so a whole gesture compares as plain strings, such as
    // "start 0.00", "value 8.00", "end 8.00".
    std::vector<std::string> calls;
    void sliderValueChanged (juce::Slider* s) override
    {
        calls.push_back ("value " + juce::String (s->getValue(), 2).toStdString());
    }
    void sliderDragStarted (juce::Slider* s) override
    {
        calls.push_back ("start " + juce::String (s->getValue(), 2).toStdString());
    }
    void sliderDragEnded (juce::Slider* s) override
    {
        calls.push_back ("end " + juce::String (s->getValue(), 2).toStdString());
    }
};

class ValueFieldTest : public GuiTest
{
protected:
    void SetUp() override
    {
        field.setSize (50, 18);
        field.addListener (&log);
    }
    void TearDown() override
    {
        focusStandIn.exitModalState (0);
        deliverPostedMessages();
        // Members are destroyed in reverse order, so log goes before field; removing it here keeps
        // the field from holding a pointer to a dead listener.
        field.removeListener (&log);
    }

    juce::TextEditor* openEditor()
    {
        field.mouseDoubleClick (mouseEvent (field, { 3, 3 }, juce::ModifierKeys::leftButtonModifier, 2));
        // Off screen the editor cannot hold the keyboard focus, and a label whose editor has
        // neither focus nor a modal component in front of it takes every text change as
        // confirmed. A modal stand-in keeps the edit open as focus would in a window.
        focusStandIn.enterModalState (false);
        return getTextBoxOf (field)->getCurrentTextEditor();
    }

    // Sends one key press per byte, so it suits ASCII text only; a multi-byte UTF-8 character
    // would arrive as several wrong characters.
    void type (juce::TextEditor& editor, const std::string& keys)
    {
        for (const char c : keys)
            editor.keyPressed (juce::KeyPress (c, {}, static_cast<juce::juce_wchar> (c)));
    }

    ValueField field { ValueFieldParameterSet {} };
    CallLog log;
    juce::Component focusStandIn;
};

TEST (GradientFactories, HorizontalAndVerticalOnly)
{
    const juce::Rectangle<float> r { 1.375f, 1.375f, 47.25f, 15.25f };
    const juce::Colour a { 0xFF006DFF }, b { 0xFF00FFFE };
    ASSERT_EQ (gradientFactories.size(), 2u);
    const auto horizontal = gradientFactories.at (0) (a, b, r);
    // A horizontal gradient varies along x alone, so both points have y at 0; x runs from 1.375 to
    // 1.375 + 47.25 = 48.625.
    EXPECT_EQ (horizontal.point1, juce::Point<float> (1.375f, 0.0f));
    EXPECT_EQ (horizontal.point2, juce::Point<float> (48.625f, 0.0f));
    const auto vertical = gradientFactories.at (1) (a, b, r);
    EXPECT_EQ (vertical.point1, juce::Point<float> (0.0f, 1.375f));
    EXPECT_EQ (vertical.point2, juce::Point<float> (0.0f, 16.625f));
    EXPECT_EQ (vertical.getColourAtPosition (0.0), a);
    EXPECT_EQ (vertical.getColourAtPosition (1.0), b);
}

TEST_F (ValueFieldTest, ConstructionOutlineAndLayout)
{
    // The outline is inset by 1.375 on each side: 50 - 2.75 = 47.25 wide and 18 - 2.75 = 15.25
    // high.
    EXPECT_EQ (field.getOutlineBounds(), juce::Rectangle<float> (1.375f, 1.375f, 47.25f, 15.25f));
    ValueField flat { ValueFieldParameterSet {} };
    // At a height of 2 the inset would leave 2 - 2.75 = -0.75, and the height is expected to stop
    // at 0 instead of turning negative.
    flat.setSize (50, 2);
    EXPECT_EQ (flat.getOutlineBounds().getHeight(), 0.0f);

    EXPECT_EQ (field.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (field.getMinimum(), -100.0);
    EXPECT_EQ (field.getMaximum(), 100.0);
    auto* textBox = getTextBoxOf (field);
    ASSERT_NE (textBox, nullptr);
    EXPECT_EQ (textBox->getBounds(), field.getLocalBounds());
    // Both start as true, so the check passes only if the text box reports false for both.
    bool clicks = true, childClicks = true;
    textBox->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks); // every press reaches the field
}

TEST_F (ValueFieldTest, TextFollowsTheDecimalCount)
{
    field.setValue (12.34, juce::dontSendNotification);
    // The value is already set here, so the new count has to refresh the shown text by itself.
    field.setDecimalCount (1);
    EXPECT_EQ (getTextBoxOf (field)->getText(), "12.3");
    field.setDecimalCount (0);
    EXPECT_EQ (getTextBoxOf (field)->getText(), "12");
    // Parsing does not depend on the decimal count: with 0 decimals shown, the .5 is still read.
    EXPECT_EQ (field.getValueFromText ("-42.5"), -42.5);
}

TEST_F (ValueFieldTest, RendersItsGradientOutlineAndText)
{
    ValueField dryWet { dryWetSet() };
    dryWet.setSize (50, 18);
    dryWet.setValue (42.0);
    const auto image = render (dryWet);
    // Vertical gradient: blue on the top edge, cyan on the bottom edge, nothing in the corners.
    const auto top = image.getPixelAt (25, 1);
    // Rows 1 and 16 contain the outline's edges at y = 1.375 and 16.625. The first colour has a
    // green level of 109 and the second 255, so the limits of 150 and 200 tell the two ends apart.
    const auto bottom = image.getPixelAt (25, 16);
    EXPECT_GT (top.getBlue(), 200);
    EXPECT_LT (top.getGreen(), 150) << top.toString();
    EXPECT_GT (bottom.getGreen(), 200) << bottom.toString();
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    // The text "42" in the text colour in the middle.
    EXPECT_GT (countNear (image, { 15, 4, 20, 10 }, juce::Colour { 0xFF00FFFE }, 60), 4);

    // Horizontal: green-cyan at the left edge, cyan at the right edge.
    ValueFieldParameterSet earlyLate;
    // gradientDirection keeps its default here, and the comparison relies on that being
    // horizontal: blue rises from 165 at the left to 254 at the right.
    earlyLate.color1 = juce::Colour { 0xFF00FFA5 };
    earlyLate.color2 = juce::Colour { 0xFF00FFFE };
    ValueField horizontal { earlyLate };
    horizontal.setSize (50, 18);
    const auto h = render (horizontal);
    EXPECT_LT (h.getPixelAt (1, 9).getBlue(), h.getPixelAt (48, 9).getBlue());

    // A direction without a factory still draws the outline, in the first colour.
    horizontal.setGradientDirection (7);
    // Red and blue make a wrongly applied gradient visible: a horizontal one would mix blue into
    // the pixel at x = 25, halfway across.
    horizontal.setColours (juce::Colour { 0xFFFF0000 }, juce::Colour { 0xFF0000FF });
    const auto other = render (horizontal);
    EXPECT_GT (other.getPixelAt (25, 1).getRed(), 100);
    EXPECT_EQ (other.getPixelAt (25, 1).getBlue(), 0);
}

TEST_F (ValueFieldTest, TextColourChangesShownAndEditedText)
{
    field.setTextColour (juce::Colour { 0xFFFF00FF });
    auto* textBox = getTextBoxOf (field);
    EXPECT_EQ (textBox->findColour (juce::Label::textColourId), juce::Colour { 0xFFFF00FF });
    EXPECT_EQ (textBox->findColour (juce::Label::textWhenEditingColourId), juce::Colour { 0xFFFF00FF });
    auto* editor = openEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colour { 0xFFFF00FF });
    // Passing true discards the editor's content, so closing it changes no value.
    textBox->hideEditor (true);
}

TEST_F (ValueFieldTest, DragRightOrUpRaisesTheValueWithListenerCallsInOrder)
{
    field.setValue (0.0, juce::dontSendNotification);
    log.calls.clear();
    const juce::Point<float> down { 25, 9 };
    field.mouseDown (mouseEvent (field, down));
    // The framework's full drag extent is 250 pixels for the whole 200-wide range: 0.8 per pixel.
    field.mouseDrag (mouseEvent (field, { 35, 9 }, juce::ModifierKeys::leftButtonModifier, 1, down, true));
    // 10 pixels right and 5 up make 15 in total, and 15 * 0.8 = 12.
    field.mouseDrag (mouseEvent (field, { 35, 4 }, juce::ModifierKeys::leftButtonModifier, 1, down, true));
    field.mouseUp (mouseEvent (field, { 35, 4 }, {}, 1, down, true));
    EXPECT_NEAR (field.getValue(), 12.0, 1e-9);
    const std::vector<std::string> expected { "start 0.00", "value 8.00", "value 12.00", "end 12.00" };
    EXPECT_EQ (log.calls, expected);

    // Dragging left and down lowers it again, and the range still holds.
    log.calls.clear();
    field.mouseDown (mouseEvent (field, down));
    // 425 pixels left and 191 down ask for 616 * 0.8 = 492.8 below the current 12, far past the
    // minimum, so the value stops at -100.
    field.mouseDrag (mouseEvent (field, { -400, 200 }, juce::ModifierKeys::leftButtonModifier, 1, down, true));
    field.mouseUp (mouseEvent (field, { -400, 200 }, {}, 1, down, true));
    EXPECT_EQ (field.getValue(), -100.0);
    EXPECT_EQ (log.calls.back(), "end -100.00");
}

TEST_F (ValueFieldTest, DoubleClickOpensTheEditorAndNeverResets)
{
    field.setDecimalCount (1);
    field.setValue (12.34, juce::dontSendNotification);
    log.calls.clear();
    auto* editor = openEditor();
    ASSERT_NE (editor, nullptr);
    // The editor shows the rounded "12.3", but opening it must not write that rounding back to the
    // value.
    EXPECT_EQ (field.getValue(), 12.34);
    EXPECT_TRUE (log.calls.empty());
    EXPECT_EQ (editor->getText(), "12.3");
    // The whole text is selected, so the first typed character replaces it.
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 4));
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    getTextBoxOf (field)->hideEditor (true);

    // Also at the edge, where a knob would reset.
    field.mouseDoubleClick (mouseEvent (field, { 49, 17 }, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_NE (getTextBoxOf (field)->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (field.getValue(), 12.34);
    getTextBoxOf (field)->hideEditor (true);
}

TEST_F (ValueFieldTest, TypedEntryIsSetOnReturn)
{
    field.setValue (5.0, juce::dontSendNotification);
    log.calls.clear();
    auto* editor = openEditor();
    ASSERT_NE (editor, nullptr);
    type (*editor, "-37.52"); // replaces the selected text
    EXPECT_EQ (editor->getText(), "-37.52");
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The editor handles Return through a posted message, so the entry is committed during this
    // call and not in keyPressed().
    deliverPostedMessages();
    EXPECT_EQ (getTextBoxOf (field)->getCurrentTextEditor(), nullptr);
    EXPECT_NEAR (field.getValue(), -37.52, 1e-9);
    // A typed entry is reported like a drag, with its one change between a start and an end.
    const std::vector<std::string> expected { "start 5.00", "value -37.52", "end -37.52" };
    EXPECT_EQ (log.calls, expected);
    EXPECT_EQ (getTextBoxOf (field)->getText(), "-37.52");
}

TEST_F (ValueFieldTest, ATypedNumberIsTakenWholeAndAnythingElseKeepsTheValue)
{
    // A field like the output level's: -96 to 12, one decimal.
    field.setRange (-96.0, 12.0, 0.0);
    field.setDecimalCount (1);
    // No row yields 3 by being read, even in part: "2.5.1" cut short would give 2.5, "-6 dB" would
    // give -6 and "1e1" would give 10. A value still at 3 therefore shows that the entry was
    // refused.
    const double kept = 3.0;
    struct Row
    {
        std::string typed; // UTF-8, put in as a paste would
        double value;
    };
    // Exponents are refused as a form, whatever their size, while 400 nines, too large for a
    // double, still count as a number and are limited to 12.
    const std::vector<Row> rows {
        { u8"\u221220", -20.0 }, // the minus sign
        { u8"\u20136", -6.0 },   // the en dash
        { "-20", -20.0 },        { "+5.5", 5.5 },
        { " 7.25 ", 7.25 },      { ".5", 0.5 },
        { "250", 12.0 }, // a number beyond the range is limited to it
        { "-200", -96.0 },       { std::string (400, '9'), 12.0 },
        { "-0", 0.0 },           { "", kept },
        { "1e999", kept },       { "1e1", kept },
        { "abc", kept },         { "-", kept },
        { ".", kept },           { "2.5.1", kept },
        { "2,5", kept },         { "-6 dB", kept },
        { u8"\u201420", kept }, // an em dash is not a minus
        { "nan", kept },
    };
    for (const auto& row : rows)
    {
        field.setValue (kept, juce::dontSendNotification);
        log.calls.clear();
        auto* editor = openEditor();
        ASSERT_NE (editor, nullptr);
        // Clears the text without notifying, so the inserted text stands alone; inserting at the
        // caret takes the same path as user input, including any input filter.
        editor->setText ({}, false);
        editor->insertTextAtCaret (juce::String::fromUTF8 (row.typed.c_str(), static_cast<int> (row.typed.size())));
        EXPECT_EQ (editor->getText().toStdString(), row.typed) << "nothing typed is left out";
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        deliverPostedMessages();
        focusStandIn.exitModalState (0);

        EXPECT_EQ (getTextBoxOf (field)->getCurrentTextEditor(), nullptr) << row.typed;
        EXPECT_EQ (field.getValue(), row.value) << '"' << row.typed << '"';
        // The text box must show the resulting value and not what was typed: "250" becomes the
        // text for 12, and "abc" goes back to the text for 3.
        EXPECT_EQ (getTextBoxOf (field)->getText(), field.getTextFromValue (row.value)) << row.typed;
        if (row.value == kept)
        {
            EXPECT_TRUE (log.calls.empty()) << row.typed << ": no gesture, no change";
        }
    }
}

TEST_F (ValueFieldTest, EscapeLeavesTheValueAsItWas)
{
    field.setValue (5.0, juce::dontSendNotification);
    log.calls.clear();
    auto* editor = openEditor();
    ASSERT_NE (editor, nullptr);
    // 77 lies within the range and would be accepted on Return, so a value still at 5 shows that
    // Escape dropped it.
    type (*editor, "77");
    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    deliverPostedMessages();
    EXPECT_EQ (getTextBoxOf (field)->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (field.getValue(), 5.0);
    EXPECT_TRUE (log.calls.empty());
    EXPECT_EQ (getTextBoxOf (field)->getText(), "5.00");
}
} // namespace

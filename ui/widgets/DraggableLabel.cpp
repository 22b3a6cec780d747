/*
 * Styles a slider's text label and, each time its editor opens, fills that editor from the
 * slider's current value. The constructor hooks prepareEditor to the opening; the setters only
 * store format choices, so an editor already open keeps its text. The slider is not owned and must
 * still exist whenever the editor opens.
 */
#include "ui/widgets/DraggableLabel.h"

#include "ui/FontRegistry.h"
#include "ui/UiPalette.h"
#include "ui/widgets/NumberFormat.h"

namespace fenvox::fenUI
{
DraggableLabel::DraggableLabel (float fontBodyHeight, std::size_t decimals, juce::Slider& owner)
    : juce::Label ({}, {}), decimalCount (decimals), slider (&owner)
{
    // At 1.0 a long number is not squeezed horizontally to fit.
    setMinimumHorizontalScale (1.0f);
    const juce::Colour transparent { 0x00000000 };
    setColour (juce::Label::backgroundColourId, transparent);
    setColour (juce::Label::outlineColourId, transparent);
    // Set on the label because the editor it creates takes these colours over.
    setColour (juce::TextEditor::backgroundColourId, transparent);
    setColour (juce::TextEditor::focusedOutlineColourId, transparent);
    setColour (juce::TextEditor::highlightColourId, uiPalette::highlightCyan);
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colour { 0xFF000000 });
    setFont (getHeeboRegularTypeface().withPointHeight (fontBodyHeight));
    setJustificationType (juce::Justification::centred);
    setInterceptsMouseClicks (false, false);
    onEditorShow = [this] { prepareEditor(); };
}

void DraggableLabel::setDecimalCount (std::size_t decimals)
{
    decimalCount = decimals;
}
// Matters only while kilo units are on; otherwise decimalCount shapes the text.
void DraggableLabel::setNumberOfDigits (std::size_t digits)
{
    numberOfDigits = digits;
}
void DraggableLabel::enableKiloUnits()
{
    kiloUnits = true;
}
void DraggableLabel::disableKiloUnits()
{
    kiloUnits = false;
}

void DraggableLabel::prepareEditor()
{
    auto* textEditor = getCurrentTextEditor();
    if (textEditor == nullptr)
        return;
    // Every character is taken as typed: a text that is not a number is refused whole when it is
    // confirmed (Slider::getValueFromText), never read with characters left out.
    textEditor->setInputRestrictions (0, {});
    textEditor->setJustification (juce::Justification::centred);
    // Taken from the slider, since the label's own text may be rounded or carry a unit.
    const auto value = slider->getValue();
    const auto text = kiloUnits ? formatSignificant (value, numberOfDigits) : formatFixed (value, decimalCount);
    textEditor->setText (text, true);
    textEditor->selectAll();
}
} // namespace fenvox::fenUI

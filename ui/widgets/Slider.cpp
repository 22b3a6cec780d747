/*
 * Common base of the sliders with an editable number box. The look-and-feel holds the font height,
 * bar thickness and decimal count, and the slider's setters write there first, then update a text
 * box that already exists. Values leave as fixed-point text and come back through the number
 * parser.
 */
#include "ui/widgets/Slider.h"

#include "ui/UiPalette.h"
#include "ui/widgets/NumberFormat.h"

namespace fenvox::fenUI
{
SliderLookAndFeel::SliderLookAndFeel (float fontHeight, float thickness, std::size_t decimals)
    : fontBodyHeight (fontHeight), fillbarThickness (thickness), decimalCount (decimals)
{
    setColour (juce::Slider::backgroundColourId, uiPalette::darkBackground);
}

juce::Label* SliderLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The pointer is kept so that later setter calls reach this box; a box created afterwards
    // starts from the stored values.
    textBox = new DraggableLabel (fontBodyHeight, decimalCount, slider);
    return textBox;
}

// These do nothing by default, so a look-and-feel overrides just the settings it supports.
void SliderLookAndFeel::setBackgroundColour (juce::Colour) {}
void SliderLookAndFeel::setTextColour (juce::Colour) {}
void SliderLookAndFeel::setSegmentCount (std::size_t) {}

Slider::Slider (std::unique_ptr<SliderLookAndFeel> sliderLookAndFeel) : ownedLookAndFeel (std::move (sliderLookAndFeel))
{
}

Slider::~Slider()
{
    // The concrete slider has detached already; this covers a slider destroyed half-built.
    setLookAndFeel (nullptr);
}

void Slider::mouseDoubleClick (const juce::MouseEvent& event)
{
    // The hit test uses the layout of the current look-and-feel, so it follows the slider's
    // present size.
    const auto layout = getLookAndFeel().getSliderLayout (*this);
    if (layout.textBoxBounds.contains (event.getPosition()))
        showTextBox();
    else
        juce::Slider::mouseDoubleClick (event);
}

double Slider::getValueFromText (const juce::String& text)
{
    // A text without a number gives the current value, which the framework then leaves as it is
    // and shows again: an empty or mistyped entry changes nothing.
    const auto typed = parseTypedNumber (text.toStdString());
    if (! typed.has_value())
        return getValue();
    // With a range of 0 to 100, a typed 250 becomes 100, and so does an infinity from an overlong
    // number.
    return juce::jlimit (getMinimum(), getMaximum(), *typed);
}

juce::String Slider::getTextFromValue (double value)
{
    return formatFixed (value, ownedLookAndFeel->getDecimalCount());
}

void Slider::setTextColour (juce::Colour) {}

void Slider::setDecimalCount (std::size_t decimalCount)
{
    // The count must be stored before updateText, because getTextFromValue reads it from the
    // look-and-feel.
    ownedLookAndFeel->setDecimalCount (decimalCount);
    if (auto* textBox = ownedLookAndFeel->getTextBox())
        textBox->setDecimalCount (decimalCount);
    updateText();
}

void Slider::setFontBodyHeight (float fontBodyHeight)
{
    ownedLookAndFeel->setFontBodyHeight (fontBodyHeight);
    // Only the height changes; the box keeps its typeface.
    if (auto* textBox = ownedLookAndFeel->getTextBox())
        textBox->setFont (textBox->getFont().withPointHeight (fontBodyHeight));
}

void Slider::setFillbarThickness (float fillbarThickness)
{
    ownedLookAndFeel->setFillbarThickness (fillbarThickness);
    repaint();
}

void Slider::setBackgroundColour (juce::Colour colour)
{
    ownedLookAndFeel->setBackgroundColour (colour);
}
} // namespace fenvox::fenUI

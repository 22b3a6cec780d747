#pragma once

#include "ui/widgets/DraggableLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <memory>

namespace fenvox::fenUI
{
/** The look-and-feel base of the sliders with a numeric text box: it keeps the text box's font
    height and decimals and creates the text box. */
class SliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SliderLookAndFeel (float fontBodyHeight, float fillbarThickness, std::size_t decimalCount);

    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    virtual void setBackgroundColour (juce::Colour colour);
    virtual void setTextColour (juce::Colour colour);
    virtual void setSegmentCount (std::size_t count);

    float getFontBodyHeight() const { return fontBodyHeight; }
    void setFontBodyHeight (float height) { fontBodyHeight = height; }
    float getFillbarThickness() const { return fillbarThickness; }
    void setFillbarThickness (float thickness) { fillbarThickness = thickness; }
    std::size_t getDecimalCount() const { return decimalCount; }
    void setDecimalCount (std::size_t count) { decimalCount = count; }

    /** The text box this look-and-feel created last, or none; the slider owns it. */
    DraggableLabel* getTextBox() const { return textBox; }

protected:
    float fontBodyHeight;
    float fillbarThickness;
    std::size_t decimalCount;
    DraggableLabel* textBox = nullptr;
};

/** A framework slider that owns its look-and-feel and shows its value as fixed-point text. The
    concrete slider installs the look-and-feel and detaches it in its destructor. */
class Slider : public juce::Slider
{
public:
    explicit Slider (std::unique_ptr<SliderLookAndFeel> sliderLookAndFeel);
    ~Slider() override;

    void mouseDoubleClick (const juce::MouseEvent& event) override;
    /** The typed number (parseTypedNumber) limited to the range; the current value for a text
        that is not a number, so that the framework changes nothing. */
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    virtual void setTextColour (juce::Colour colour);

    void setDecimalCount (std::size_t decimalCount);
    void setFontBodyHeight (float fontBodyHeight);
    void setFillbarThickness (float fillbarThickness);
    void setBackgroundColour (juce::Colour colour);

    SliderLookAndFeel& getSliderLookAndFeel() const { return *ownedLookAndFeel; }

protected:
    void installOwnedLookAndFeel() { setLookAndFeel (ownedLookAndFeel.get()); }

private:
    std::unique_ptr<SliderLookAndFeel> ownedLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slider)
};
} // namespace fenvox::fenUI

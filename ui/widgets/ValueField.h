#pragma once

#include "ui/ParameterSets.h"
#include "ui/widgets/Slider.h"

#include <functional>
#include <unordered_map>

namespace fenvox::fenUI
{
using GradientFactory = std::function<juce::ColourGradient (juce::Colour, juce::Colour, juce::Rectangle<float>)>;

/** The value field's outline gradients by direction: 0 horizontal (colour 1 at the left edge of the
    rectangle), 1 vertical (colour 1 at its top edge). */
extern const std::unordered_map<int, GradientFactory> gradientFactories;

/** The value field's look: its text box covers the whole field and shows the value in the text
    colour, also while it is edited. */
class ValueFieldLookAndFeel : public SliderLookAndFeel
{
public:
    ValueFieldLookAndFeel (juce::Colour textColour, float fontBodyHeight, std::size_t decimalCount);

    /** Recolours the current text box only; a text box built later gets the constructor's colour. */
    void setTextColour (juce::Colour colour) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

private:
    juce::Colour textColour;
};

/** A gradient-outlined number field: dragging right or up raises the value, a double click
    anywhere opens a text editor for a typed number; escape, an empty entry or a text that is not
    a number leave the value as it was. */
class ValueField : public Slider
{
public:
    explicit ValueField (const ValueFieldParameterSet& parameterSet);
    ~ValueField() override;

    void paint (juce::Graphics& g) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void setTextColour (juce::Colour colour) override;

    void setColours (juce::Colour colour1, juce::Colour colour2);
    void setGradientDirection (int gradientDirection);

    /** The rectangle whose rounded outline the field strokes: inset by 1.375 on every side. */
    juce::Rectangle<float> getOutlineBounds() const;

private:
    juce::Colour color1;
    juce::Colour color2;
    int gradientDirection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueField)
};
} // namespace fenvox::fenUI

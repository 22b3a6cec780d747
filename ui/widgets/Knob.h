#pragma once

#include "ui/ParameterSets.h"
#include "ui/widgets/Slider.h"

#include <cstddef>

namespace fenvox::fenUI
{
/** Arcs from start to end (radians, clockwise from 12 o'clock) split into count segments that are
    2 x gap apart, the two outer ends without a gap; each segment is cut at limit, and one that
    starts beyond it collapses to a point. Each segment is a sub-path of its own; count 0 gives
    an empty path. */
juce::Path buildSegmentedArc (
    juce::Point<float> centre, float radius, float start, float end, float gap, std::size_t count, float limit);

/** A disc with a segmented rim, a gradient value arc over the rim and a needle. */
class KnobLookAndFeel : public SliderLookAndFeel
{
public:
    KnobLookAndFeel (float fontBodyHeight,
                     float fillbarThickness,
                     std::size_t decimalCount,
                     juce::Colour backgroundColour);

    void setBackgroundColour (juce::Colour colour) override;
    void setSegmentCount (std::size_t count) override;
    juce::Colour getBackgroundColour() const { return backgroundColour; }
    std::size_t getSegmentCount() const { return segmentCount; }

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosition,
                           float startAngle,
                           float endAngle,
                           juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

private:
    juce::Colour backgroundColour;
    std::size_t segmentCount = 1;
};

/** A rotary slider from 0 to 99999 with its text box centred on it and optional kilo formatting
    of its text. A double click outside the text box, or a click with Alt, sets 0. */
class Knob : public Slider
{
public:
    explicit Knob (const KnobParameterSet& parameterSet);
    ~Knob() override;

    juce::String getTextFromValue (double value) override;

    void setShowKiloUnits (bool showKiloUnits);
    void setNumberOfDigits (std::size_t numberOfDigits);
    void setSegmentCount (std::size_t segmentCount);

private:
    bool showKiloUnits;
    std::size_t numberOfDigits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace fenvox::fenUI

#pragma once

#include "ui/widgets/Slider.h"

#include <cstddef>

namespace fenvox::fenUI
{
/** A 1-pixel track, a gradient fill bar up to the thumb and a round thumb, with the text box at
    the right. */
class LinearSliderLookAndFeel : public SliderLookAndFeel
{
public:
    LinearSliderLookAndFeel (float fontBodyHeight, float fillbarThickness, std::size_t decimalCount);

    void drawLinearSlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosition,
                           float minimumPosition,
                           float maximumPosition,
                           juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

    int getThumbRadius() const { return thumbRadius; }

private:
    const int thumbRadius = 4;
};

/** A horizontal slider from 0 to 100. Presses outside the track (on the text box, for one) are
    ignored; a double click on the text box opens its editor, one on the track sets 0. */
class LinearSlider : public Slider
{
public:
    LinearSlider (float fontBodyHeight, float fillbarThickness, std::size_t decimalCount);
    ~LinearSlider() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    // The framework keeps the state of the last press it saw; a drag after an ignored press must
    // not continue that one.
    bool pressAccepted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinearSlider)
};
} // namespace fenvox::fenUI

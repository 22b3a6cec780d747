/*
 * Draws a horizontal slider and decides which mouse presses reach it. getSliderLayout splits the
 * component into track and text box, and both the drawing and the press test in mouseDown start
 * from that layout, so what is drawn and what can be grabbed stay in step. mouseDown records its
 * verdict in pressAccepted, which mouseDrag and mouseUp obey until the release.
 */
#include "ui/widgets/LinearSlider.h"

#include "ui/UiPalette.h"

#include <algorithm>

namespace fenvox::fenUI
{
LinearSliderLookAndFeel::LinearSliderLookAndFeel (float fontHeight, float thickness, std::size_t decimals)
    : SliderLookAndFeel (fontHeight, thickness, decimals)
{
}

void LinearSliderLookAndFeel::drawLinearSlider (juce::Graphics& g,
                                                int x,
                                                int,
                                                int width,
                                                int height,
                                                float sliderPosition,
                                                float minimumPosition,
                                                float,
                                                juce::Slider::SliderStyle,
                                                juce::Slider& slider)
{
    const auto bounds = getSliderLayout (slider).sliderBounds;
    const auto cx = static_cast<float> (bounds.getX() + bounds.getWidth() / 2);
    const auto cy = static_cast<float> (bounds.getY() + bounds.getHeight() / 2);
    const auto w = static_cast<float> (width);
    const auto t = fillbarThickness;

    g.setColour (uiPalette::trackGrey);
    g.fillRoundedRectangle (cx - w / 2.0f, cy - 0.5f, w, 1.0f, 1.0f);

    g.setGradientFill (juce::ColourGradient (uiPalette::accentGradientStart, static_cast<float> (x), 0.0f,
                                             uiPalette::accentGradientEnd, static_cast<float> (x + width), 0.0f,
                                             false));
    // Equals sliderPosition - minimumPosition, but not below 0: with w 100, minimum 4 and position
    // 54 it is 100 - min (100, 50) = 50.
    const auto fillWidth = w - std::min (w, w - sliderPosition + minimumPosition);
    g.fillRoundedRectangle (cx - w / 2.0f, cy - t / 2.0f, fillWidth, t, t / 2.0f);

    const auto r = static_cast<float> (thumbRadius);
    g.setColour (uiPalette::handleGrey);
    g.fillEllipse (sliderPosition - r, static_cast<float> (height) / 2.0f - r, 2.0f * r, 2.0f * r);
}

juce::Slider::SliderLayout LinearSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const auto w = slider.getWidth();
    const auto h = slider.getHeight();
    const auto tw = std::min (w, 34);
    juce::Slider::SliderLayout layout;
    layout.textBoxBounds = { w - tw, 0, tw, h };
    // A thumb radius is kept free at both ends so that the thumb fits at the extremes: at w 200
    // the track runs from 4 to 162 and the text box starts at 166. At 34 or less the box takes the
    // whole width and the track shrinks to 0.
    layout.sliderBounds = { thumbRadius, 0, std::max (0, w - 2 * thumbRadius - tw), std::max (0, h) };
    return layout;
}

LinearSlider::LinearSlider (float fontBodyHeight, float fillbarThickness, std::size_t decimalCount)
    : Slider (std::make_unique<LinearSliderLookAndFeel> (fontBodyHeight, fillbarThickness, decimalCount))
{
    setRange (0.0, 100.0, 0.0);
    installOwnedLookAndFeel();
    setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
}

LinearSlider::~LinearSlider()
{
    // Components refer to a look-and-feel without owning it, so it is detached before the base
    // destructors run.
    setLookAndFeel (nullptr);
}

void LinearSlider::mouseDown (const juce::MouseEvent& event)
{
    const auto bounds = getLookAndFeel().getSliderLayout (*this).sliderBounds;
    const auto half = getLookAndFeel().getSliderThumbRadius (*this) / 2;
    // Widened by half a thumb radius at each side, because a thumb at either end reaches beyond
    // the track.
    const juce::Rectangle<int> area { bounds.getX() - half, bounds.getY(), std::max (0, bounds.getWidth() + 2 * half),
                                      std::max (0, bounds.getHeight()) };
    // Decided once per press: a drag that later leaves the area goes on.
    pressAccepted = area.contains (event.getPosition());
    if (pressAccepted)
        Slider::mouseDown (event);
}

void LinearSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (pressAccepted)
        Slider::mouseDrag (event);
}

void LinearSlider::mouseUp (const juce::MouseEvent& event)
{
    if (pressAccepted)
        Slider::mouseUp (event);
    pressAccepted = false;
}
} // namespace fenvox::fenUI

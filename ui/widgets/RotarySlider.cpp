/*
 * Draws and configures a rotary knob. The slider owns a private look-and-feel, gives it the four
 * colours and installs it; the framework then calls drawRotarySlider at each paint with the value
 * already turned into a proportion from 0 to 1. All sizes derive from the width, so the knob
 * scales as one piece. The painting order matters: disc, outline arc, value arc and thumb each
 * cover part of what came before.
 */
#include "ui/widgets/RotarySlider.h"

#include <algorithm>
#include <cmath>

namespace fenvox::fenUI
{
namespace
{
    class RotarySliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics& g,
                               int x,
                               int y,
                               int width,
                               int height,
                               float sliderPosition,
                               float startAngle,
                               float endAngle,
                               juce::Slider& slider) override
        {
            // These lookups read the look-and-feel's own colour table, which the RotarySlider
            // constructor fills; a colour set on the slider component itself is not consulted
            // here.
            auto fill = findColour (juce::Slider::rotarySliderFillColourId);
            auto thumb = findColour (juce::Slider::thumbColourId);
            if (! slider.isEnabled())
            {
                fill = juce::Colour { 0xFF0A8A86 };
                thumb = thumb.withBrightness (0.67f);
            }
            const auto background = findColour (juce::Slider::backgroundColourId);

            const auto w = static_cast<float> (width);
            const auto h = static_cast<float> (height);
            // The thumb's diameter. Insetting the bounds by half of it on each side leaves room
            // for the thumb to overhang the arc: a width of 100 gives 16, and bounds from 8 to 92.
            const auto lw = w * 0.16f;
            const juce::Rectangle<float> bounds { static_cast<float> (x) + lw / 2.0f,
                                                  static_cast<float> (y) + lw / 2.0f, std::max (w - lw, 0.0f),
                                                  std::max (h - lw, 0.0f) };
            const auto arcThickness = w * 0.05f;
            // Half the stroke is taken off so that the arc's outer edge meets the bounds. For a
            // 100 by 100 slider this is 42 - 2.5 = 39.5, and the thumb then reaches 47.5 from the
            // centre, inside the 50 available.
            const auto arcRadius = std::min (bounds.getWidth(), bounds.getHeight()) * 0.5f - arcThickness * 0.5f;

            // The value arc starts where the value 0 lies, not simply at the start angle. With the
            // range 0 to 1 the two coincide; in a range from -1 to 1 the arc would grow from the
            // middle.
            const auto zeroAngle =
                startAngle + static_cast<float> (slider.valueToProportionOfLength (0.0)) * (endAngle - startAngle);
            const auto valueAngle = startAngle + sliderPosition * (endAngle - startAngle);

            // The disc is about one pixel smaller than the bounds on each side, so its rim lies
            // under the outline arc.
            g.setColour (background);
            g.fillEllipse (bounds.getX() + 1.01f, bounds.getY() + 1.01f, std::max (bounds.getWidth() - 2.02f, 0.0f),
                           std::max (bounds.getHeight() - 2.02f, 0.0f));

            const auto whole = bounds.toNearestInt();
            // Integer division keeps the arcs' centre on whole pixels: bounds at 8 with width 84
            // give 8 + 42 = 50.
            const auto cx = static_cast<float> (whole.getX() + whole.getWidth() / 2);
            const auto cy = static_cast<float> (whole.getY() + whole.getHeight() / 2);
            const juce::PathStrokeType stroke { arcThickness, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::square };

            juce::Path outline;
            outline.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
            g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId));
            g.strokePath (outline, stroke);

            juce::Path value;
            value.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, zeroAngle, valueAngle, true);
            g.setColour (fill);
            g.strokePath (value, stroke);

            // Path arcs measure angles clockwise from twelve o'clock, while cos and sin start at
            // three o'clock, hence the quarter turn. A value angle of 2 pi gives cos 0 and sin -1,
            // which puts the thumb straight above the centre.
            const auto a = valueAngle - 1.5707964f;
            const juce::Point<float> thumbCentre { bounds.getX() + bounds.getWidth() / 2.0f + std::cos (a) * arcRadius,
                                                   bounds.getY() + bounds.getHeight() / 2.0f
                                                       + std::sin (a) * arcRadius };
            g.setColour (thumb);
            g.fillEllipse (juce::Rectangle<float> (lw, lw).withCentre (thumbCentre));
        }
    };
} // namespace

RotarySlider::RotarySlider (const std::string& widgetName)
    : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
      ownedLookAndFeel (std::make_unique<RotarySliderLookAndFeel>())
{
    ownedLookAndFeel->setColour (juce::Slider::backgroundColourId, juce::Colour { 0xFF000000 });
    ownedLookAndFeel->setColour (juce::Slider::thumbColourId, juce::Colour { 0xFFFFFFFF });
    ownedLookAndFeel->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour { 0xFF02E9E5 });
    ownedLookAndFeel->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour { 0xFF0E605D });
    setName (widgetName);
    // An interval of 0 makes the value continuous, without steps.
    setRange (0.0, 1.0, 0.0);
    // A double click returns the slider to 0, and so does a single click with the alt key held.
    setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    setWantsKeyboardFocus (false);
    // The angles are radians clockwise from the top, about 206 and 514 degrees, which leaves a 52
    // degree gap at the bottom. The value 0.5 lands on 360 degrees, straight up. The last argument
    // stops a drag at either end instead of wrapping round.
    setRotaryParameters (3.5953784f, 8.970992f, true);
    setLookAndFeel (ownedLookAndFeel.get());
}

RotarySlider::~RotarySlider()
{
    // The look-and-feel member is destroyed before the base slider, so it must be detached while
    // both still exist.
    setLookAndFeel (nullptr);
}
} // namespace fenvox::fenUI

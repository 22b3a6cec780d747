/*
 * Draws levels as vertical bars. The setters clamp against the current range, paint turns each
 * level into a proportion of that range, and barBody and barEndBox turn the proportion into shapes
 * within barArea. That area is computed in resized, so it is empty until the component has a size.
 */
#include "ui/widgets/Meter.h"

#include "ui/UiPalette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fenvox::fenUI
{
namespace
{
    // Comparisons written so that a value that is not a number passes unchanged.
    float clampToRange (float value, float min, float max)
    {
        if (value > max)
            return max;
        if (value < min)
            return min;
        return value;
    }

    float clampFromAbove (float value, float max)
    {
        return value > max ? max : value;
    }
} // namespace

Meter::Meter (const juce::String& name) : juce::Component (name), indicatorColour (uiPalette::highlightCyan) {}

void Meter::setRange (float min, float max)
{
    // Written as a negation so that a NaN bound is refused too. It also keeps the span that paint
    // divides by above zero.
    if (! (min < max))
        throw std::invalid_argument ("Min values must be smaller than Max value");

    minimum = min;
    maximum = max;
    level = clampToRange (level, min, max);
    backLevel = clampToRange (backLevel, min, max);
    indicatorLevel = clampFromAbove (indicatorLevel, max);
}

void Meter::setLevel (float value)
{
    level = clampToRange (value, minimum, maximum);
    repaint();
}

void Meter::setBackLevel (float value)
{
    backLevel = clampToRange (value, minimum, maximum);
    repaint();
}

void Meter::setIndicatorLevel (float value)
{
    indicatorLevel = clampFromAbove (value, maximum);
    repaint();
}

void Meter::setIndicatorColour (juce::Colour colour)
{
    indicatorColour = colour;
    repaint();
}

juce::Rectangle<float> Meter::barBody (juce::Rectangle<float> area, float proportion)
{
    const auto h = area.getHeight();
    const auto r = area.getWidth() * 0.5f;
    // The lowest r pixels belong to the rounded end. In a 10 x 100 area r is 5 and the body stops
    // at 95: proportion 0.5 gives a body from 50 to 95, 0.02 one of height 0, leaving just the
    // end.
    const auto bodyBottom = h - std::min (h, r);
    const auto top = std::min (bodyBottom, (1.0f - proportion) * h);
    return { area.getX(), area.getY() + top, area.getWidth(), bodyBottom - top };
}

juce::Rectangle<float> Meter::barEndBox (juce::Rectangle<float> area, float proportion)
{
    const auto h = area.getHeight();
    const auto r = area.getWidth() * 0.5f;
    // b is how far the level lies below the centre of the end circle, c half the circle's width
    // there. In a 10 x 100 area, 0.02 gives b = 3, c = 4 and a box 8 wide and 4 high, whose lower
    // half is the 2 pixels filled; from 0.05 up the box holds the full circle.
    const auto b = std::max (0.0f, r - h * proportion);
    const auto c = std::sqrt (r * r - b * b);
    return { area.getX() + area.getWidth() * 0.5f - c, area.getY() + h - 2.0f * (r - b), 2.0f * c, 2.0f * (r - b) };
}

void Meter::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    barArea = bounds.withSizeKeepingCentre (std::max (0.0f, bounds.getWidth() - 10.0f),
                                            std::max (0.0f, bounds.getHeight() - 10.0f));
    repaint();
}

void Meter::paintBar (juce::Graphics& g, float proportion, float alpha) const
{
    juce::Path bar;
    bar.addRectangle (barBody (barArea, proportion));
    const auto end = barEndBox (barArea, proportion);
    bar.addCentredArc (end.getCentreX(), end.getCentreY(), end.getWidth() * 0.5f, end.getHeight() * 0.5f, 0.0f,
                       juce::MathConstants<float>::halfPi, 1.5f * juce::MathConstants<float>::pi, true);

    // Spans the whole bar area, not the filled part, so a given height has the same colour at any
    // level.
    g.setGradientFill (juce::ColourGradient (uiPalette::accentGradientStart.withAlpha (alpha), 0.0f,
                                             barArea.getBottom(), uiPalette::accentGradientEnd.withAlpha (alpha), 0.0f,
                                             barArea.getY(), false));
    g.fillPath (bar);
}

void Meter::paint (juce::Graphics& g)
{
    const auto x = barArea.getX();
    const auto y = barArea.getY();
    const auto w = barArea.getWidth();
    const auto h = barArea.getHeight();
    const auto span = maximum - minimum;

    g.setGradientFill (juce::ColourGradient (uiPalette::trackGrey.withAlpha (0.1f), 0.0f, y + h,
                                             uiPalette::trackGrey.withAlpha (1.0f), 0.0f, y, false));
    const auto track = std::max (0.0f, h - w);
    g.fillRoundedRectangle (x + w * 0.5f - 0.5f, y + h * 0.5f - track * 0.5f, 1.0f, track, 1.0f);

    paintBar (g, (backLevel - minimum) / span, 0.3f);
    paintBar (g, (level - minimum) / span, 1.0f);

    // An indicator at or below the minimum, which setIndicatorLevel lets through, is not drawn.
    if (indicatorLevel > minimum)
    {
        const auto p = (indicatorLevel - minimum) / span;
        g.setColour (indicatorColour);
        g.fillRect (x, y + h - p * h - 2.0f, w, 4.0f);
    }
}
} // namespace fenvox::fenUI

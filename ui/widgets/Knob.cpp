/*
 * Draws and configures a rotary slider with a segmented arc, a needle and a number in the middle.
 * The arc is built twice by buildSegmentedArc, once to the end angle for the track and once to the
 * value's angle for the filled part, so both share the same segments and gaps. The unit and digit
 * settings exist both in the knob, which formats the displayed text, and in the text box, which
 * formats the text being edited; the constructor and setters keep the two in step.
 */
#include "ui/widgets/Knob.h"

#include "ui/UiPalette.h"
#include "ui/widgets/NumberFormat.h"

namespace fenvox::fenUI
{
juce::Path buildSegmentedArc (
    juce::Point<float> centre, float radius, float start, float end, float gap, std::size_t count, float limit)
{
    juce::Path path;
    if (count == 0)
        return path;
    const auto segment = (end - start) / static_cast<float> (count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto base = start + static_cast<float> (i) * segment;
        const auto a = base + (i > 0 ? gap : 0.0f);
        auto b = base + segment - (i < count - 1 ? gap : 0.0f);
        if (! (limit > b))
            b = limit >= a ? limit : a;
        // Starting a new sub-path keeps a line from being drawn across each gap.
        path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, a, b, true);
    }
    return path;
}

KnobLookAndFeel::KnobLookAndFeel (float fontHeight, float thickness, std::size_t decimals, juce::Colour background)
    : SliderLookAndFeel (fontHeight, thickness, decimals), backgroundColour (background)
{
}

void KnobLookAndFeel::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
}
void KnobLookAndFeel::setSegmentCount (std::size_t count)
{
    // Zero would make buildSegmentedArc return an empty path and the arc vanish.
    segmentCount = count == 0 ? 1 : count;
}

void KnobLookAndFeel::drawRotarySlider (juce::Graphics& g,
                                        int x,
                                        int y,
                                        int width,
                                        int height,
                                        float sliderPosition,
                                        float startAngle,
                                        float endAngle,
                                        juce::Slider&)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const auto fx = static_cast<float> (x);
    const auto fy = static_cast<float> (y);
    // Thickness is a percentage of the width: 3 on a knob 80 wide gives 2.4 pixels.
    const auto t = w / 100.0f * fillbarThickness;

    g.setColour (backgroundColour);
    g.fillEllipse (fx + 0.94f * t, fy + 0.94f * t, std::max (w - 1.88f * t, 0.0f), std::max (h - 1.88f * t, 0.0f));

    const auto valueAngle = startAngle + sliderPosition * (endAngle - startAngle);
    const auto arcRadius = std::min (w, h) * 0.5f - t * 0.5f;
    const juce::Point<float> centre { static_cast<float> (x + width / 2), static_cast<float> (y + height / 2) };
    const juce::PathStrokeType stroke { t, juce::PathStrokeType::curved, juce::PathStrokeType::butt };

    g.setColour (backgroundColour);
    g.strokePath (buildSegmentedArc (centre, arcRadius, startAngle, endAngle, 0.015f, segmentCount, endAngle), stroke);

    g.setGradientFill (juce::ColourGradient (uiPalette::accentGradientStart, 0.0f, h / 2.0f,
                                             uiPalette::accentGradientEnd, w, h / 2.0f, false));
    g.strokePath (buildSegmentedArc (centre, arcRadius, startAngle, endAngle, 0.015f, segmentCount, valueAngle),
                  stroke);

    const auto r = std::min (w, h) * 0.5f;
    juce::Path needle;
    // Drawn pointing up around the origin, then rotated and only after that moved to the centre;
    // the other order would swing it around the component's corner.
    needle.addRectangle (-0.015f * r, -r, 0.03f * r, 0.3f * r);
    g.setColour (uiPalette::handleGrey);
    g.fillPath (needle, juce::AffineTransform::rotation (valueAngle).translated (centre.x, centre.y));
}

juce::Slider::SliderLayout KnobLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const auto w = slider.getWidth();
    const auto h = slider.getHeight();
    const auto tw = static_cast<int> (static_cast<float> (w) * 0.7f);
    const auto th = static_cast<int> (static_cast<float> (h) * 0.3f);
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, w, h };
    layout.textBoxBounds = { (w - tw) / 2, (h - th) / 2, tw, th };
    return layout;
}

Knob::Knob (const KnobParameterSet& set)
    : Slider (std::make_unique<KnobLookAndFeel> (
        set.fontBodyHeight, set.fillbarThickness, set.decimalCount, set.backgroundColor)),
      showKiloUnits (set.showKiloUnits),
      numberOfDigits (set.numberOfDigits)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The angles are 1.25 pi and 2.75 pi, clockwise from the top: a 270 degree sweep from lower
    // left to lower right with the midpoint straight up.
    setRotaryParameters (3.926991f, 8.63938f, true);
    setRange (0.0, 99999.0, 0.0);
    installOwnedLookAndFeel();
    // A double click, or a single click with Alt held, resets the value to 0.
    setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    if (auto* textBox = getSliderLookAndFeel().getTextBox())
    {
        if (showKiloUnits)
            textBox->enableKiloUnits();
        else
            textBox->disableKiloUnits();
        textBox->setNumberOfDigits (numberOfDigits);
    }
    getSliderLookAndFeel().setSegmentCount (set.segmentCount);
}

Knob::~Knob()
{
    setLookAndFeel (nullptr);
}

juce::String Knob::getTextFromValue (double value)
{
    if (showKiloUnits)
        return formatKilo (value, numberOfDigits);
    return Slider::getTextFromValue (value);
}

void Knob::setShowKiloUnits (bool show)
{
    showKiloUnits = show;
    if (auto* textBox = getSliderLookAndFeel().getTextBox())
    {
        if (show)
            textBox->enableKiloUnits();
        else
            textBox->disableKiloUnits();
    }
    // Refreshes the number through getTextFromValue, so the new flag must already be stored.
    updateText();
}

void Knob::setNumberOfDigits (std::size_t digits)
{
    numberOfDigits = digits;
    if (auto* textBox = getSliderLookAndFeel().getTextBox())
        textBox->setNumberOfDigits (digits);
    updateText();
}

void Knob::setSegmentCount (std::size_t segmentCount)
{
    getSliderLookAndFeel().setSegmentCount (segmentCount);
}
} // namespace fenvox::fenUI

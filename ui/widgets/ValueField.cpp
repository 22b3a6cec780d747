/*
 * Makes a number field out of a slider whose text box fills the whole component, so that paint has
 * only the outline left to draw. Outline colours and direction are fields read at each paint, and
 * their setters store the value and ask for a repaint. The text colour takes another path: it goes
 * through the look-and-feel into the label that shows the value.
 */
#include "ui/widgets/ValueField.h"

#include <algorithm>

namespace fenvox::fenUI
{
// The map is filled during static initialisation, so static objects in other source files must not
// rely on it while they are being constructed.
const std::unordered_map<int, GradientFactory> gradientFactories {
    { 0,
      [] (juce::Colour c1, juce::Colour c2, juce::Rectangle<float> r) {
          // Both end points share one y, so the colour changes along x only; the final false makes
          // the gradient linear and not radial.
          return juce::ColourGradient (c1, r.getX(), 0.0f, c2, r.getX() + r.getWidth(), 0.0f, false);
      } },
    { 1,
      [] (juce::Colour c1, juce::Colour c2, juce::Rectangle<float> r) {
          return juce::ColourGradient (c1, 0.0f, r.getY(), c2, 0.0f, r.getY() + r.getHeight(), false);
      } },
};

ValueFieldLookAndFeel::ValueFieldLookAndFeel (juce::Colour colour, float fontHeight, std::size_t decimals)
    : SliderLookAndFeel (fontHeight, 0.0f, decimals), textColour (colour)
{
}

void ValueFieldLookAndFeel::setTextColour (juce::Colour colour)
{
    // Without a text box there is nothing to recolour, and the colour is not remembered for later.
    if (textBox == nullptr)
        return;
    textBox->setColour (juce::Label::textColourId, colour);
    textBox->setColour (juce::Label::textWhenEditingColourId, colour);
}

juce::Label* ValueFieldLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = SliderLookAndFeel::createSliderTextBox (slider);
    // Set after the base has built the label, so these colours replace whatever it chose.
    label->setColour (juce::Label::textColourId, textColour);
    label->setColour (juce::Label::textWhenEditingColourId, textColour);
    return label;
}

juce::Slider::SliderLayout ValueFieldLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    // Both rectangles are the full bounds on purpose of layout: no strip is set aside for a track
    // or dial beside the number.
    layout.textBoxBounds = slider.getLocalBounds();
    return layout;
}

ValueField::ValueField (const ValueFieldParameterSet& set)
    : Slider (std::make_unique<ValueFieldLookAndFeel> (set.textColor, set.fontBodyHeight, set.decimalCount)),
      color1 (set.color1),
      color2 (set.color2),
      gradientDirection (set.gradientDirection)
{
    // The look-and-feel goes in first, so that a text box rebuilt by the calls below comes from
    // createSliderTextBox above.
    installOwnedLookAndFeel();
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // An interval of 0 sets no step, so the range itself does not round values.
    setRange (-100.0, 100.0, 0.0);
}

ValueField::~ValueField()
{
    // Detached here because the base class was handed the look-and-feel to own, and the component
    // must not point to it once it is deleted.
    setLookAndFeel (nullptr);
}

juce::Rectangle<float> ValueField::getOutlineBounds() const
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // The 0.75 px stroke is centred on this edge, so its outer side lies 1 px inside the field. A
    // field of 100 by 20 gives 97.25 by 17.25, and one under 2.75 px gives zero, not a negative
    // size.
    return { 1.375f, 1.375f, std::max (w - 2.75f, 0.0f), std::max (h - 2.75f, 0.0f) };
}

void ValueField::paint (juce::Graphics& g)
{
    const auto r = getOutlineBounds();
    // A direction without a factory draws its outline in the first colour alone.
    const auto factory = gradientFactories.find (gradientDirection);
    if (factory != gradientFactories.end())
        g.setGradientFill (factory->second (color1, color2, r));
    else
        g.setColour (color1);
    juce::Path outline;
    outline.addRoundedRectangle (r, 2.0f);
    g.strokePath (outline, juce::PathStrokeType (0.75f, juce::PathStrokeType::mitered));
}

void ValueField::mouseDoubleClick (const juce::MouseEvent&)
{
    // The base handler is not called, so the framework slider's reset to a default value on double
    // click does not take place.
    showTextBox();
}

void ValueField::setTextColour (juce::Colour colour)
{
    getSliderLookAndFeel().setTextColour (colour);
    repaint();
}

void ValueField::setColours (juce::Colour colour1, juce::Colour colour2)
{
    color1 = colour1;
    color2 = colour2;
    repaint();
}

void ValueField::setGradientDirection (int direction)
{
    gradientDirection = direction;
    repaint();
}
} // namespace fenvox::fenUI

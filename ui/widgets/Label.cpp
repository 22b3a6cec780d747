/*
 * Shows text whose colour follows the mouse, by writing one of three stored colours into the
 * framework label's text colour on mouse events. The constructor starts with the normal one.
 * Height and typeface change separately, each setter carrying the other over from the current
 * font.
 */
#include "ui/widgets/Label.h"

namespace fenvox::fenUI
{
Label::Label (const LabelParameterSet& set)
    : juce::Label ({}, set.text),
      textColour (set.textColor),
      hoverTextColour (set.hoverStateTextColor),
      clickTextColour (set.clickStateTextColor)
{
    const juce::Colour transparent { 0x00000000 };
    setColour (juce::Label::backgroundColourId, transparent);
    setColour (juce::Label::outlineColourId, transparent);
    setColour (juce::Label::textColourId, textColour);
    juce::Label::setFont (
        set.font.withPointHeight (getFont().getHeightInPoints()).withPointHeight (set.fontBodyHeight));
    setJustificationType (set.textAlignment.justification);
}

void Label::setText (const std::string& text)
{
    // No notification is sent, so label listeners hear nothing of text set through this overload.
    juce::Label::setText (text, juce::dontSendNotification);
}

void Label::setTextColour (juce::Colour colour)
{
    // Shows at once, even during a hover, whereas the hover and click setters only store a colour
    // for the next mouse event that uses it.
    textColour = colour;
    setColour (juce::Label::textColourId, colour);
}

void Label::setHoverTextColour (juce::Colour colour)
{
    hoverTextColour = colour;
}
void Label::setClickTextColour (juce::Colour colour)
{
    clickTextColour = colour;
}

void Label::setFontBodyHeight (float fontBodyHeight)
{
    juce::Label::setFont (getFont().withPointHeight (fontBodyHeight));
}

void Label::setFont (const juce::Font& newFont)
{
    juce::Label::setFont (newFont.withPointHeight (getFont().getHeightInPoints()));
}

void Label::setTextAlignment (const TextAlignment& alignment)
{
    setJustificationType (alignment.justification);
}

void Label::mouseEnter (const juce::MouseEvent&)
{
    setColour (juce::Label::textColourId, hoverTextColour);
}
void Label::mouseExit (const juce::MouseEvent&)
{
    setColour (juce::Label::textColourId, textColour);
}
void Label::mouseDown (const juce::MouseEvent&)
{
    setColour (juce::Label::textColourId, clickTextColour);
}
void Label::mouseUp (const juce::MouseEvent&)
{
    // Goes back to hover rather than normal; mouseExit is what restores the normal colour.
    setColour (juce::Label::textColourId, hoverTextColour);
}
} // namespace fenvox::fenUI

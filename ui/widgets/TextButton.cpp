/*
 * Styles a framework text button through a look-and-feel that it owns. At each paint the framework
 * calls drawButtonBackground and then drawButtonText, and both choose from the same stored colours
 * by the same states. The setters change that stored state and then ask for a repaint, since the
 * look-and-feel does not know its button.
 */
#include "ui/widgets/TextButton.h"

#include "ui/UiPalette.h"

namespace fenvox::fenUI
{
TextButtonLookAndFeel::TextButtonLookAndFeel (const juce::Font& f, const Colours& c) : font (f), colours (c) {}

void TextButtonLookAndFeel::drawButtonBackground (
    juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto r = juce::Rectangle<int> (button.getWidth(), button.getHeight()).toFloat();
    // Being pressed outranks hovering, since the pointer is normally over a pressed button too.
    // Disabling replaces the fill only; the border below is still chosen from the three border
    // colours.
    if (! button.isEnabled())
        g.setColour (uiPalette::disabledGrey);
    else
        g.setColour (down ? colours.clickBackground : highlighted ? colours.hoverBackground : colours.background);
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (down ? colours.clickBorder : highlighted ? colours.hoverBorder : colours.border);
    g.drawRoundedRectangle (r, 3.0f, 2.0f);
}

void TextButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (! button.isEnabled())
        g.setColour (uiPalette::lightGrey);
    else
        g.setColour (down ? colours.clickText : highlighted ? colours.hoverText : colours.text);
    g.setFont (font);
    // The final argument shortens text that does not fit with an ellipsis.
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

// The separate body height overrides whatever height the set's font carries. The nine colours are
// matched by position: text, background, then border, each as normal, hover, pressed. As they
// share one type, a swapped pair would still compile.
TextButton::TextButton (const std::string& widgetName, const TextButtonParameterSet& set)
    : juce::TextButton (widgetName),
      ownedLookAndFeel (std::make_unique<TextButtonLookAndFeel> (
          set.font.withPointHeight (set.fontBodyHeight),
          TextButtonLookAndFeel::Colours { set.textColor, set.hoverStateTextColor, set.clickStateTextColor,
                                           set.backgroundColor, set.hoverStateBackgroundColor,
                                           set.clickStateBackgroundColor, set.borderColor, set.hoverStateBorderColor,
                                           set.clickStateBorderColor }))
{
    setLookAndFeel (ownedLookAndFeel.get());
    setButtonText (set.buttonText);
}

TextButton::~TextButton()
{
    // Detaches the look-and-feel before the member that owns it is destroyed, ahead of the base
    // button.
    setLookAndFeel (nullptr);
}

void TextButton::setColours (juce::Colour normalText,
                             juce::Colour hoverText,
                             juce::Colour clickText,
                             juce::Colour background,
                             juce::Colour hoverBackground,
                             juce::Colour clickBackground,
                             juce::Colour border,
                             juce::Colour hoverBorder,
                             juce::Colour clickBorder)
{
    // Replaces all nine colours at once, in the declaration order of Colours.
    ownedLookAndFeel->setColours ({ normalText, hoverText, clickText, background, hoverBackground, clickBackground,
                                    border, hoverBorder, clickBorder });
    repaint();
}

void TextButton::setFont (const juce::Font& font)
{
    // Only the current height survives from the old font: a button at 14 points given a 20 point
    // font shows the new typeface at 14.
    ownedLookAndFeel->setFont (font.withPointHeight (ownedLookAndFeel->getFont().getHeightInPoints()));
    repaint();
}

void TextButton::setFontBodyHeight (float fontBodyHeight)
{
    ownedLookAndFeel->setFont (ownedLookAndFeel->getFont().withPointHeight (fontBodyHeight));
    repaint();
}
} // namespace fenvox::fenUI

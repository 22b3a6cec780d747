/*
 * Paints three kinds of text toggle from a shared base that holds the on text, the off text and
 * the font. Each paint asks textFor and getFont afresh, so values replaced in place show at the
 * next repaint, which the setters do not trigger themselves. The plain and the picture toggle look
 * their colours up through the button, where a colour set on the button itself wins over the
 * look-and-feel's. The outlined toggle takes its colour from a fixed scheme by toggle state, press
 * and hover.
 */
#include "ui/widgets/TextToggleLookAndFeels.h"

#include "ui/widgets/PictureComponent.h"

#include <NelloResources.h>

#include <algorithm>

namespace fenvox::fenUI::internal
{
TextToggleLookAndFeelBase::TextToggleLookAndFeelBase (const juce::String& onTextToUse,
                                                      const juce::String& offTextToUse,
                                                      const juce::Font& fontToUse)
    : onText (onTextToUse), offText (offTextToUse), font (fontToUse)
{
}

TextToggleLookAndFeel::TextToggleLookAndFeel (const juce::String& on,
                                              const juce::String& off,
                                              const juce::Font& textFont)
    : TextToggleLookAndFeelBase (on, off, textFont)
{
    // tickColourId serves as the plate's fill here. Its alpha is 0x32, or 50 of 255, so about 80 %
    // of what lies behind the button shows through.
    setColour (juce::ToggleButton::tickColourId, juce::Colour (0x320EFFF2));
    setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xFF134D32));
    setColour (juce::ToggleButton::textColourId, juce::Colour (0xFF02E9E5));
}

void TextToggleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    g.setColour (button.findColour (juce::ToggleButton::tickColourId));
    g.fillRect (bounds);

    const auto textColour = button.findColour (juce::ToggleButton::textColourId);
    // A button that is on but disabled gets no outline; its on text, dimmed below, is then the
    // sign of its state.
    if (button.getToggleState() && button.isEnabled())
    {
        g.setColour (textColour);
        g.drawRect (bounds, outlineThickness);
    }

    // withBrightness sets the brightness to 0.5 instead of halving it: the default text colour
    // drops from about 0.91 (0xE9 of 255), but a colour darker than 0.5 would become lighter.
    g.setColour (button.isEnabled() ? textColour : textColour.withBrightness (0.5f));
    g.setFont (getFont());
    // The text stays on one line. A minimum scale of zero asks for the framework's default squeeze
    // limit, not for unlimited squeezing.
    g.drawFittedText (textFor (button), bounds, juce::Justification::centred, 1, 0.0f);
}

OutlineTextButtonLookAndFeel::OutlineTextButtonLookAndFeel (const juce::String& on,
                                                            const juce::String& off,
                                                            const juce::Font& textFont)
    : TextToggleLookAndFeelBase (on, off, textFont)
{
}

void OutlineTextButtonLookAndFeel::drawToggleButton (juce::Graphics& g,
                                                     juce::ToggleButton& button,
                                                     bool highlighted,
                                                     bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto x = bounds.getX();
    const auto y = bounds.getY();
    // Taking 3 px off leaves 1.5 px on each side, room for the stroke, which is centred on the
    // path. The clamp keeps a button smaller than 3 px from producing a negative size.
    const auto w = std::max (0.0f, bounds.getWidth() - 3.0f);
    const auto h = std::max (0.0f, bounds.getHeight() - 3.0f);

    // The outline starts 0.2 px left of its inset area, so that it meets the neighbour it joins.
    juce::Path outline;
    // The four flags round the right corners only, with a radius of a quarter of the height. A 100
    // by 23 px button gets an outline from x 1.3 to 98.3, 20 px high, with 5 px corners.
    outline.addRoundedRectangle (x + 1.5f - 0.2f, y + 1.5f, w, h, h * 0.25f, h * 0.25f, false, true, false, true);
    // This colour stays current for the text below, so changing it in between would part the text
    // from its outline.
    g.setColour (colours.pick (button.getToggleState(), highlighted, down));
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    g.setFont (getFont());
    const juce::Rectangle<int> textArea (juce::roundToInt (x + 1.5f), juce::roundToInt (y + 1.5f), juce::roundToInt (w),
                                         juce::roundToInt (h));
    // Text that is too wide ends in an ellipsis here, where the plain toggle squeezes it first.
    g.drawText (textFor (button), textArea, juce::Justification::centred, true);
}

VisualizerToggleLookAndFeel::VisualizerToggleLookAndFeel (const juce::String& on,
                                                          const juce::String& off,
                                                          const juce::Font& textFont)
    : TextToggleLookAndFeelBase (on, off, textFont),
      onPicture (makePicture (resources::visualizerToggle_on_svg, resources::visualizerToggle_on_svgSize)),
      offPicture (makePicture (resources::visualizerToggle_off_svg, resources::visualizerToggle_off_svgSize))
{
    setColour (juce::ToggleButton::tickColourId, juce::Colour (0xFF00DAD1));
    setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xFF42464C));
}

// The picture is stretched to the full bounds, so its proportions follow the button's and not its
// own.
void VisualizerToggleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto on = button.getToggleState();
    // tickDisabledColourId stands for the off state here, not for a disabled button.
    const auto colour = button.findColour (on ? juce::ToggleButton::tickColourId
                                              : juce::ToggleButton::tickDisabledColourId);

    g.setColour (colour);
    (on ? onPicture : offPicture)->drawWithin (g, bounds, juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setColour (colour);
    g.setFont (getFont());
    // The left 26 % of the width is kept for the mark: at 200 px the text area runs from x 52 to
    // 200, and the text is centred at 126.
    const auto w = bounds.getWidth();
    g.drawText (textFor (button),
                juce::Rectangle<float> (bounds.getX() + 0.26f * w, 0.0f, 0.74f * w, bounds.getHeight()),
                juce::Justification::centred, true);
}
} // namespace fenvox::fenUI::internal

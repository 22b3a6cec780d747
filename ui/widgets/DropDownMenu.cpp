/*
 * Draws a flat drop-down header and its pop-up list from one font, colour set and border thickness
 * held in the look-and-feel. While painting the header, drawComboBox picks the colours for the
 * pressed, hovered or normal state and leaves the text colour in currentHeaderFontColour; the
 * label, a child painted after its parent, picks it up in drawLabel. The menu widget owns the
 * look-and-feel, forwards changed settings to it and repaints itself, since the look-and-feel does
 * not know which component uses it.
 */
#include "ui/widgets/DropDownMenu.h"

#include "ui/FontRegistry.h"
#include "ui/UiPalette.h"

#include <algorithm>

namespace fenvox::fenUI
{
DropDownMenuLookAndFeel::DropDownMenuLookAndFeel (float fontBodyHeight, float thickness, const Colours& c)
    : font (getHeeboLightTypeface().withPointHeight (fontBodyHeight)),
      borderThickness (thickness),
      colours (c),
      currentHeaderFontColour (c.font)
{
    // A transparent colour lets JUCE make the pop-up window non-opaque where the platform allows
    // it, so the rounded corners painted by drawPopupMenuBackground do not sit on a solid
    // rectangle.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour { 0x00000000 });
}

// A 200 by 30 box gives a height of 5.97, a width of about 11.41 and a left edge near 181.59.
juce::Rectangle<float> DropDownMenuLookAndFeel::arrowBounds (float w, float h)
{
    const auto ah = h * 0.199f;
    const auto aw = ah * 1.912f;
    return { w - aw - 7.0f, (h - ah) * 0.5f, aw, ah };
}

void DropDownMenuLookAndFeel::drawComboBox (
    juce::Graphics& g, int width, int height, bool buttonDown, int, int, int, int, juce::ComboBox& box)
{
    const auto b = juce::Rectangle<int> (width, height).toFloat();
    juce::Colour borderColour;
    juce::Colour arrowColour;
    if (buttonDown)
    {
        currentHeaderFontColour = colours.clickHeaderFont;
        borderColour = colours.clickHeaderBorder;
        arrowColour = colours.clickArrow;
    }
    else if (box.isMouseOver (true))
    {
        // Children count as hovered too, which matters because the label covers the whole box.
        currentHeaderFontColour = colours.hoverHeaderFont;
        borderColour = colours.hoverHeaderBorder;
        arrowColour = colours.hoverArrow;
    }
    else
    {
        currentHeaderFontColour = colours.font;
        borderColour = colours.border;
        arrowColour = colours.arrow;
    }

    g.setColour (colours.background);
    g.fillRoundedRectangle (b, 2.0f);
    g.setColour (borderColour);
    g.drawRoundedRectangle (b, 2.0f, borderThickness);

    const auto a = arrowBounds (b.getWidth(), b.getHeight());
    juce::Path arrow;
    arrow.addTriangle (a.getX(), a.getY(), a.getRight(), a.getY(), a.getCentreX(), a.getBottom());
    g.setColour (arrowColour);
    g.fillPath (arrow);
}

juce::Font DropDownMenuLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return font;
}

void DropDownMenuLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label spans the arrow as well, which lets drawLabel compute the arrow's position from
    // the label's own size.
    label.setBounds (box.getLocalBounds());
    label.setBorderSize (juce::BorderSize<int> (1, 6, 1, 6));
    label.setFont (font);
}

juce::PopupMenu::Options DropDownMenuLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box,
                                                                                  juce::Label& label)
{
    return juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
        .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards);
}

void DropDownMenuLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto r = label.getLocalBounds().toFloat();
    const auto m = std::min (r.getWidth(), 6.0f);
    // A long text ends in its ellipsis 3 pixels before the arrow instead of running under it.
    const auto arrowLeft = arrowBounds (r.getWidth(), r.getHeight()).getX() - 3.0f;
    // At 200 by 30 the text may run from 6 to about 178.59, a width of 172.59. In a box 20 wide
    // and 30 high the arrow limit falls left of the margin, and the outer max turns the negative
    // width into 0.
    const auto textWidth = std::max (0.0f, std::min (r.getWidth() - m, arrowLeft - m));
    g.setColour (currentHeaderFontColour);
    g.setFont (font);
    g.drawText (label.getText(), juce::Rectangle<float> (m, 0.0f, textWidth, r.getHeight()),
                juce::Justification::centredLeft, true);
}

void DropDownMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto r = juce::Rectangle<int> (width, height).toFloat();
    // An opaque coat goes down first because the background colour may be translucent, as the
    // default 0xCC101012 is; otherwise the content behind the pop-up would show through the list.
    g.setColour (uiPalette::darkBackground);
    g.fillRoundedRectangle (r, 2.0f);
    g.setColour (colours.background);
    g.fillRoundedRectangle (r, 2.0f);
    g.setColour (colours.border);
    g.drawRoundedRectangle (r, 2.0f, borderThickness);
}

void DropDownMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g,
                                                 const juce::Rectangle<int>& area,
                                                 bool,
                                                 bool,
                                                 bool isHighlighted,
                                                 bool,
                                                 bool,
                                                 const juce::String& text,
                                                 const juce::String&,
                                                 const juce::Drawable*,
                                                 const juce::Colour*)
{
    auto textColour = colours.font;
    if (isHighlighted)
    {
        g.setColour (colours.selectionBackground);
        g.fillRect (area.toFloat());
        textColour = juce::Colour { 0xFF000000 };
    }
    const juce::Rectangle<int> textArea { area.getX() + 6, area.getY(), std::max (0, area.getWidth() - 12),
                                          std::max (0, area.getHeight()) };
    g.setColour (textColour);
    g.setFont (font);
    g.drawText (text, textArea, juce::Justification::centredLeft, true);
}

juce::Font DropDownMenuLookAndFeel::getPopupMenuFont()
{
    return font;
}

int DropDownMenuLookAndFeel::getMenuWindowFlags()
{
    // Clears just the shadow bit and keeps the other flags JUCE chose.
    return juce::LookAndFeel_V4::getMenuWindowFlags() & ~juce::ComponentPeer::windowHasDropShadow;
}

// The colours are matched to the struct members by position alone. Since they share one type, a
// swapped pair would compile and merely paint the wrong part.
DropDownMenu::DropDownMenu (const DropDownMenuParameterSet& set)
    : juce::ComboBox (juce::String()),
      ownedLookAndFeel (std::make_unique<DropDownMenuLookAndFeel> (
          set.fontBodyHeight,
          set.borderThickness,
          DropDownMenuLookAndFeel::Colours {
              set.fontColor, set.hoverStateHeaderFontColor, set.clickStateHeaderFontColor, set.arrowColor,
              set.hoverStateArrowColor, set.clickStateArrowColor, set.borderColor, set.hoverStateHeaderBorderColor,
              set.clickStateHeaderBorderColor, set.backgroundColor, set.selectionBackgroundColor }))
{
    setWantsKeyboardFocus (false);
    setLookAndFeel (ownedLookAndFeel.get());
}

DropDownMenu::~DropDownMenu()
{
    // Members go before the base class, so the base must drop its pointer before the look-and-feel
    // is deleted.
    setLookAndFeel (nullptr);
}

void DropDownMenu::setFontBodyHeight (float fontBodyHeight)
{
    // The label's own font stays as it was, but drawLabel uses the look-and-feel's font, so a
    // repaint is enough to show the new height.
    ownedLookAndFeel->setFontBodyHeight (fontBodyHeight);
    repaint();
}

void DropDownMenu::setBorderThickness (float borderThickness)
{
    ownedLookAndFeel->setBorderThickness (borderThickness);
    repaint();
}

void DropDownMenu::setColours (juce::Colour font,
                               juce::Colour hoverHeaderFont,
                               juce::Colour clickHeaderFont,
                               juce::Colour arrow,
                               juce::Colour hoverArrow,
                               juce::Colour clickArrow,
                               juce::Colour border,
                               juce::Colour hoverHeaderBorder,
                               juce::Colour clickHeaderBorder,
                               juce::Colour background,
                               juce::Colour selectionBackground)
{
    ownedLookAndFeel->setColours ({ font, hoverHeaderFont, clickHeaderFont, arrow, hoverArrow, clickArrow, border,
                                    hoverHeaderBorder, clickHeaderBorder, background, selectionBackground });
    repaint();
}

void DropDownMenu::mouseEnter (const juce::MouseEvent&)
{
    // The state is looked up only while painting, so entering has to cause a paint for the hover
    // colours to appear.
    repaint();
}
void DropDownMenu::mouseExit (const juce::MouseEvent&)
{
    repaint();
}
} // namespace fenvox::fenUI

#pragma once

#include "ui/ParameterSets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI
{
/** A flat header (rounded background, border, text, small down arrow, each in a normal, a hover
    and a pressed colour) and a flat pop-up below it without a drop shadow. */
class DropDownMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** The eleven colours in the order of the parameter set's keys. */
    struct Colours
    {
        juce::Colour font, hoverHeaderFont, clickHeaderFont;
        juce::Colour arrow, hoverArrow, clickArrow;
        juce::Colour border, hoverHeaderBorder, clickHeaderBorder;
        juce::Colour background, selectionBackground;
    };

    DropDownMenuLookAndFeel (float fontBodyHeight, float borderThickness, const Colours& colours);

    /** The header arrow's bounding box in a box of w x h: 0.199 h high, 1.912 times as wide, 7
        pixels from the right edge, vertically centred. */
    static juce::Rectangle<float> arrowBounds (float w, float h);

    void drawComboBox (juce::Graphics& g,
                       int width,
                       int height,
                       bool buttonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    int getMenuWindowFlags() override;

    const juce::Font& getFont() const { return font; }
    void setFontBodyHeight (float height) { font = font.withPointHeight (height); }
    float getBorderThickness() const { return borderThickness; }
    void setBorderThickness (float thickness) { borderThickness = thickness; }
    const Colours& getColours() const { return colours; }
    void setColours (const Colours& newColours) { colours = newColours; }

private:
    juce::Font font;
    float borderThickness;
    Colours colours;
    juce::Colour currentHeaderFontColour;
};

/** A combo box drawn by DropDownMenuLookAndFeel; hovering repaints it in the hover colours. */
class DropDownMenu : public juce::ComboBox
{
public:
    explicit DropDownMenu (const DropDownMenuParameterSet& parameterSet);
    ~DropDownMenu() override;

    void setFontBodyHeight (float fontBodyHeight);
    void setBorderThickness (float borderThickness);
    void setColours (juce::Colour font,
                     juce::Colour hoverHeaderFont,
                     juce::Colour clickHeaderFont,
                     juce::Colour arrow,
                     juce::Colour hoverArrow,
                     juce::Colour clickArrow,
                     juce::Colour border,
                     juce::Colour hoverHeaderBorder,
                     juce::Colour clickHeaderBorder,
                     juce::Colour background,
                     juce::Colour selectionBackground);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    DropDownMenuLookAndFeel& getDropDownMenuLookAndFeel() const { return *ownedLookAndFeel; }

private:
    std::unique_ptr<DropDownMenuLookAndFeel> ownedLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropDownMenu)
};
} // namespace fenvox::fenUI

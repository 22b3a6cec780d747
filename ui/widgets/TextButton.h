#pragma once

#include "ui/ParameterSets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace fenvox::fenUI
{
/** A rounded box with a 2-pixel border; text, fill and border each have a normal, a hover and a
    pressed colour. A disabled button is filled grey with light grey text. */
class TextButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    struct Colours
    {
        juce::Colour text, hoverText, clickText;
        juce::Colour background, hoverBackground, clickBackground;
        juce::Colour border, hoverBorder, clickBorder;
    };

    TextButtonLookAndFeel (const juce::Font& font, const Colours& colours);

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool highlighted,
                               bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    const juce::Font& getFont() const { return font; }
    void setFont (const juce::Font& newFont) { font = newFont; }
    const Colours& getColours() const { return colours; }
    void setColours (const Colours& newColours) { colours = newColours; }

private:
    juce::Font font;
    Colours colours;
};

class TextButton : public juce::TextButton
{
public:
    TextButton (const std::string& widgetName, const TextButtonParameterSet& parameterSet);
    ~TextButton() override;

    void setColours (juce::Colour normalText,
                     juce::Colour hoverText,
                     juce::Colour clickText,
                     juce::Colour background,
                     juce::Colour hoverBackground,
                     juce::Colour clickBackground,
                     juce::Colour border,
                     juce::Colour hoverBorder,
                     juce::Colour clickBorder);
    /** Keeps the point height, changes the typeface. */
    void setFont (const juce::Font& font);
    /** Keeps the typeface, changes the point height. */
    void setFontBodyHeight (float fontBodyHeight);

    const TextButtonLookAndFeel& getTextButtonLookAndFeel() const { return *ownedLookAndFeel; }

private:
    std::unique_ptr<TextButtonLookAndFeel> ownedLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextButton)
};
} // namespace fenvox::fenUI

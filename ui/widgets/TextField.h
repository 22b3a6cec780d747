#pragma once

#include "ui/ParameterSets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace fenvox::fenUI
{
/** A rounded background in a normal, a hover or a pressed colour, decided from the mouse at each
    repaint, and an optional 1-pixel white outline. */
class TextFieldLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TextFieldLookAndFeel (juce::Colour text,
                          juce::Colour background,
                          juce::Colour hoverBackground,
                          juce::Colour clickBackground,
                          bool showOutline);

    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    void
    setColours (juce::Colour text, juce::Colour background, juce::Colour hoverBackground, juce::Colour clickBackground);
    void setShowOutline (bool show) { showOutline = show; }
    bool getShowOutline() const { return showOutline; }

private:
    juce::Colour textColour; // kept for the restyling, not drawn: the editor draws its own text
    juce::Colour backgroundColour;
    juce::Colour hoverBackgroundColour;
    juce::Colour clickBackgroundColour;
    bool showOutline;
};

class TextField : public juce::TextEditor
{
public:
    TextField (const std::string& widgetName, juce::juce_wchar passwordChar, const TextFieldParameterSet& parameterSet);
    ~TextField() override;

    void setHintText (const std::string& text);
    using juce::TextEditor::setText;
    void setText (const std::string& text);
    void setFont (const juce::Font& font);
    void setFontBodyHeight (float fontBodyHeight);
    void setTextAlignment (const TextAlignment& alignment);
    /** Also hides the caret while read-only. */
    void setReadOnly (bool shouldBeReadOnly);
    /** With word wrap. */
    void setMultiLine (bool multiLine);
    void setLineSpacing (float spacing);
    void setShowOutline (bool show);
    void
    setColours (juce::Colour text, juce::Colour background, juce::Colour hoverBackground, juce::Colour clickBackground);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    const TextFieldLookAndFeel& getTextFieldLookAndFeel() const { return *ownedLookAndFeel; }

private:
    std::unique_ptr<TextFieldLookAndFeel> ownedLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextField)
};
} // namespace fenvox::fenUI

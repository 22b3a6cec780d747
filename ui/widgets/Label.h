#pragma once

#include "ui/ParameterSets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace fenvox::fenUI
{
/** A framework label whose text colour follows the mouse: normal, hover while the mouse is over
    it, click while a button is pressed on it. A click never opens an editor. */
class Label : public juce::Label
{
public:
    explicit Label (const LabelParameterSet& parameterSet);

    using juce::Label::setText;
    void setText (const std::string& text);
    void setTextColour (juce::Colour colour);
    void setHoverTextColour (juce::Colour colour);
    void setClickTextColour (juce::Colour colour);
    /** Keeps the typeface, changes the point height. */
    void setFontBodyHeight (float fontBodyHeight);
    /** Keeps the point height, changes the typeface. */
    void setFont (const juce::Font& font);
    void setTextAlignment (const TextAlignment& alignment);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    juce::Colour textColour;
    juce::Colour hoverTextColour;
    juce::Colour clickTextColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Label)
};
} // namespace fenvox::fenUI

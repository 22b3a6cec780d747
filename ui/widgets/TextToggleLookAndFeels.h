#pragma once

#include "ui/widgets/ToggleColourScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI::internal
{
/** What every text toggle draws with: the text shown while on, the text shown while off, and the
    font. The parameter-set updater replaces them in place. */
class TextToggleLookAndFeelBase : public juce::LookAndFeel_V4
{
public:
    TextToggleLookAndFeelBase (const juce::String& on, const juce::String& off, const juce::Font& textFont);

    void setOnText (const juce::String& text) { onText = text; }
    void setOffText (const juce::String& text) { offText = text; }
    void setFont (const juce::Font& newFont) { font = newFont; }

    const juce::String& getOnText() const noexcept { return onText; }
    const juce::String& getOffText() const noexcept { return offText; }
    const juce::Font& getFont() const noexcept { return font; }

protected:
    const juce::String& textFor (const juce::Button& button) const
    {
        return button.getToggleState() ? onText : offText;
    }

private:
    juce::String onText;
    juce::String offText;
    juce::Font font;
};

/** A translucent plate with the text fitted on one line, outlined while on. */
class TextToggleLookAndFeel : public TextToggleLookAndFeelBase
{
public:
    TextToggleLookAndFeel (const juce::String& on, const juce::String& off, const juce::Font& textFont);

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;

private:
    int outlineThickness = 1;
};

/** An outline rounded on its right side, with the text in the outline's colour. */
class OutlineTextButtonLookAndFeel : public TextToggleLookAndFeelBase
{
public:
    OutlineTextButtonLookAndFeel (const juce::String& on, const juce::String& off, const juce::Font& textFont);

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;

private:
    ToggleColourScheme colours;
};

/** A picture plate for the on and off states, with the text right of the plate's mark. */
class VisualizerToggleLookAndFeel : public TextToggleLookAndFeelBase
{
public:
    VisualizerToggleLookAndFeel (const juce::String& on, const juce::String& off, const juce::Font& textFont);

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;

private:
    std::unique_ptr<juce::Drawable> onPicture;
    std::unique_ptr<juce::Drawable> offPicture;
};
} // namespace fenvox::fenUI::internal

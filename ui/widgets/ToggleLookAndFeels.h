#pragma once

#include "ui/widgets/ToggleColourScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI::internal
{
/** A small rounded box: outlined while unticked, filled with a check mark while ticked. */
class CheckBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CheckBoxLookAndFeel();

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;
    /** Draws over the whole component, whatever position and size it is given. */
    void drawTickBox (juce::Graphics& g,
                      juce::Component& component,
                      float x,
                      float y,
                      float w,
                      float h,
                      bool ticked,
                      bool isEnabled,
                      bool highlighted,
                      bool down) override;

private:
    std::unique_ptr<juce::Drawable> checkPicture;
};

/** A small triangle pointing up while the toggle is on and down while it is off. */
class DisclosureTriangleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DisclosureTriangleLookAndFeel();

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;

private:
    std::unique_ptr<juce::Drawable> onNormal;
    std::unique_ptr<juce::Drawable> onHover;
    std::unique_ptr<juce::Drawable> onPressed;
    std::unique_ptr<juce::Drawable> offNormal;
    std::unique_ptr<juce::Drawable> offHover;
    std::unique_ptr<juce::Drawable> offPressed;
};

/** A plate rounded on its left side, lit while on, with the power symbol on it. */
class PowerButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PowerButtonLookAndFeel();

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;

private:
    std::unique_ptr<juce::Drawable> onPicture;
    std::unique_ptr<juce::Drawable> offPicture;
    ToggleColourScheme colours;
};
} // namespace fenvox::fenUI::internal

/*
 * Declares the adapter between a JUCE button and the JUCE-free IButton interface. JUCE's listener
 * base is inherited privately, so callers of makeButton see clicks through IButton::Listener
 * alone, while the widget itself stays owned elsewhere.
 */
#pragma once

#include "editor/views/IButton.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::reverb
{
/** A button's clicks, for as long as the adapter lives. */
class Button final : public core::IButton, private juce::Button::Listener
{
public:
    using Listener = core::IButton::Listener;

    explicit Button (juce::Button& button);
    ~Button() override;

    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    JuceListeners<Listener> listeners;
};

std::unique_ptr<core::IButton> makeButton (juce::Button& button);
} // namespace fenvox::reverb

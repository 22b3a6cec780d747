/*
 * Declares the adapter that offers a JUCE component's hover events through the JUCE-free
 * IMouseOverHandler. The mouse callbacks are private overrides, reached through JUCE's listener
 * base, and the component is held by reference, so its owner must keep it alive longer than the
 * adapter.
 */
#pragma once

#include "editor/views/IMouseOverHandler.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::reverb
{
/** The mouse entering and leaving a component itself, not its children. */
class MouseOverHandler final : public core::IMouseOverHandler, private juce::MouseListener
{
public:
    using Listener = core::IMouseOverHandler::Listener;

    explicit MouseOverHandler (juce::Component& component);
    ~MouseOverHandler() override;

    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::Component& component;
    JuceListeners<Listener> listeners;
};
} // namespace fenvox::reverb

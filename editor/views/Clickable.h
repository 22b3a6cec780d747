#pragma once

#include "editor/views/IClickable.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::reverb
{
/** Presses and releases of the mouse on a component itself, not on its children. */
class Clickable final : public core::IClickable, private juce::MouseListener
{
public:
    using Listener = core::IClickable::Listener;

    explicit Clickable (juce::Component& component);
    ~Clickable() override;

    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::Component& component;
    JuceListeners<Listener> listeners;
};

std::unique_ptr<core::IClickable> makeClickable (juce::Component& component);
} // namespace fenvox::reverb

/*
 * Relays presses and releases on a JUCE component to registered listeners, from construction until
 * destruction; the component must outlive the adapter.
 */
#include "editor/views/Clickable.h"

namespace fenvox::reverb
{
Clickable::Clickable (juce::Component& component_) : component (component_)
{
    component.addMouseListener (this, false);
}

Clickable::~Clickable()
{
    component.removeMouseListener (this);
}

void Clickable::addListener (Listener* listener)
{
    listeners.add (listener);
}

void Clickable::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void Clickable::mouseDown (const juce::MouseEvent&)
{
    listeners.call ([] (Listener& l) { l.onMouseDown(); });
}

// JUCE sends the release to the component where the press began, so this arrives even when the
// mouse is let go outside it.
void Clickable::mouseUp (const juce::MouseEvent&)
{
    listeners.call ([] (Listener& l) { l.onMouseUp(); });
}

std::unique_ptr<core::IClickable> makeClickable (juce::Component& component)
{
    return std::make_unique<Clickable> (component);
}
} // namespace fenvox::reverb

/*
 * Passes a component's mouse enter and exit events on to registered listeners, deregistering from
 * the component on destruction, so the component must outlive the adapter.
 */
#include "editor/views/MouseOverHandler.h"

namespace fenvox::reverb
{
MouseOverHandler::MouseOverHandler (juce::Component& component_) : component (component_)
{
    // With false, children's events are not delivered, so moving onto a child counts as an exit.
    component.addMouseListener (this, false);
}

MouseOverHandler::~MouseOverHandler()
{
    component.removeMouseListener (this);
}

void MouseOverHandler::addListener (Listener* listener)
{
    listeners.add (listener);
}

void MouseOverHandler::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void MouseOverHandler::mouseEnter (const juce::MouseEvent&)
{
    listeners.call ([] (Listener& l) { l.onMouseEnter(); });
}

void MouseOverHandler::mouseExit (const juce::MouseEvent&)
{
    listeners.call ([] (Listener& l) { l.onMouseExit(); });
}
} // namespace fenvox::reverb

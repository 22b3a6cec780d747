/*
 * Sends visibility requests through a message-thread hand-over. The constructor hides the
 * component directly instead, so it must run on the message thread.
 */
#include "editor/views/Showable.h"

namespace fenvox::reverb
{
Showable::Showable (juce::Component& component_)
    : component (component_), visibility ([this] (bool visible) { component.setVisible (visible); })
{
    component.setVisible (false);
}

void Showable::setVisible (bool visible)
{
    visibility.request (visible);
}

std::unique_ptr<core::IShowable> makeShowable (juce::Component& component)
{
    return std::make_unique<Showable> (component);
}
} // namespace fenvox::reverb

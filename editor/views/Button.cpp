/*
 * Turns a JUCE button's clicks into onClicked calls on registered listeners. The adapter holds the
 * button by reference and deregisters from it when destroyed, so the button must outlive it.
 */
#include "editor/views/Button.h"

namespace fenvox::reverb
{
Button::Button (juce::Button& button_) : button (button_)
{
    button.addListener (this);
}

Button::~Button()
{
    button.removeListener (this);
}

void Button::addListener (Listener* listener)
{
    listeners.add (listener);
}

void Button::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void Button::buttonClicked (juce::Button*)
{
    listeners.call ([] (Listener& l) { l.onClicked(); });
}

std::unique_ptr<core::IButton> makeButton (juce::Button& button)
{
    return std::make_unique<Button> (button);
}
} // namespace fenvox::reverb

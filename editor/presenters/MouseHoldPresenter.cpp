/*
 * Turns mouse presses and releases into flips of a flag.
 */
#include "editor/presenters/MouseHoldPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
MouseHoldPresenter::MouseHoldPresenter (std::unique_ptr<IClickable> clickable_, IBoolValue& value_)
    : clickable (std::move (clickable_)), value (value_)
{
    clickable->addListener (this);
}

MouseHoldPresenter::~MouseHoldPresenter()
{
    clickable->removeListener (this);
}

void MouseHoldPresenter::onMouseDown()
{
    // Flips whatever is there: a flag that starts true is false while the mouse is held.
    value.toggle();
}

void MouseHoldPresenter::onMouseUp()
{
    value.toggle();
}
} // namespace fenvox::reverb::core

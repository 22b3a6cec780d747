/*
 * Connects a toggle and a flag in a loop: a click changes only the flag, whose notification then
 * updates the toggle.
 */
#include "editor/presenters/DisclosureTrianglePresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
DisclosureTrianglePresenter::DisclosureTrianglePresenter (std::unique_ptr<IToggleButton> toggle_, IBoolValue& value_)
    : toggle (std::move (toggle_)), value (value_)
{
    // Set before listening, so this first push cannot come back as a click.
    toggle->setToggleState (value.get());
    toggle->addListener (this);
    value.addListener (this);
}

DisclosureTrianglePresenter::~DisclosureTrianglePresenter()
{
    value.removeListener (this);
    toggle->removeListener (this);
}

void DisclosureTrianglePresenter::onClicked()
{
    value.toggle();
}

void DisclosureTrianglePresenter::onValueChanged (bool newValue)
{
    toggle->setToggleState (newValue);
}
} // namespace fenvox::reverb::core

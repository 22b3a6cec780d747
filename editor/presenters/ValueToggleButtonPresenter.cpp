/*
 * Flips the flag on each click of the owned button. The behaviour sits in the base class; the two
 * final classes only make it constructible.
 */
#include "editor/presenters/ValueToggleButtonPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
ValueToggleButtonPresenter::ValueToggleButtonPresenter (std::unique_ptr<IButton> button_, IBoolValue& value_)
    : button (std::move (button_)), value (value_)
{
    button->addListener (this);
}

ValueToggleButtonPresenter::~ValueToggleButtonPresenter()
{
    button->removeListener (this);
}

void ValueToggleButtonPresenter::onClicked()
{
    // The button is not told of the new state here, and this class does not listen to the flag.
    value.toggle();
}

FilterLabelPresenter::FilterLabelPresenter (std::unique_ptr<IButton> clickedButton, IBoolValue& toggledValue)
    : ValueToggleButtonPresenter (std::move (clickedButton), toggledValue)
{
}

VisibilityButtonPresenter::VisibilityButtonPresenter (std::unique_ptr<IButton> clickedButton, IBoolValue& toggledValue)
    : ValueToggleButtonPresenter (std::move (clickedButton), toggledValue)
{
}
} // namespace fenvox::reverb::core

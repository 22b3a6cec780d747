/*
 * Turns changes of a flag into relative moves of a view, without storing its position.
 */
#include "editor/presenters/ComponentPositionTogglePresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
ComponentPositionTogglePresenter::ComponentPositionTogglePresenter (std::unique_ptr<IMovable> view_,
                                                                    IBoolValue& value_,
                                                                    int offset_)
    : view (std::move (view_)), value (value_), offset (offset_)
{
    if (! value.get())
        view->moveBy (offset);
    value.addListener (this);
}

ComponentPositionTogglePresenter::~ComponentPositionTogglePresenter()
{
    value.removeListener (this);
}

void ComponentPositionTogglePresenter::onValueChanged (bool newValue)
{
    // Relies on the calls alternating: with an offset of 20, false adds 20 and true takes it back,
    // while two falses running would add 40.
    view->moveBy (newValue ? -offset : offset);
}
} // namespace fenvox::reverb::core

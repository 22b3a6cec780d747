/*
 * Forwards changes of a flag to a view it owns; the view's starting visibility is left to whoever
 * makes it.
 */
#include "editor/presenters/ComponentVisibilityPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
ComponentVisibilityPresenter::ComponentVisibilityPresenter (std::unique_ptr<IShowable> showable_, IBoolValue& value_)
    : showable (std::move (showable_)), value (value_)
{
    value.addListener (this);
}

ComponentVisibilityPresenter::~ComponentVisibilityPresenter()
{
    // The flag is borrowed and must still exist here.
    value.removeListener (this);
}

void ComponentVisibilityPresenter::onValueChanged (bool visible)
{
    showable->setVisible (visible);
}
} // namespace fenvox::reverb::core

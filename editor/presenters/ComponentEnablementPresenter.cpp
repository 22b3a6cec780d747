/*
 * Passes a flag's state on to a view, once directly and afterwards through the listener.
 */
#include "editor/presenters/ComponentEnablementPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
ComponentEnablementPresenter::ComponentEnablementPresenter (std::unique_ptr<IEnableable> view_, IBoolValue& value_)
    : view (std::move (view_)), value (value_)
{
    view->setEnabled (value.get());
    value.addListener (this);
}

ComponentEnablementPresenter::~ComponentEnablementPresenter()
{
    // The flag is only referenced, so it must outlive this presenter.
    value.removeListener (this);
}

void ComponentEnablementPresenter::onValueChanged (bool enabled)
{
    view->setEnabled (enabled);
}
} // namespace fenvox::reverb::core

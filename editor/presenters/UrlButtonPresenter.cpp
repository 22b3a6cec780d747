/*
 * Hands each click of the owned button to the address object, which is held by reference and must
 * outlive the presenter.
 */
#include "editor/presenters/UrlButtonPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
UrlButtonPresenter::UrlButtonPresenter (std::unique_ptr<IButton> button_, IUrl& url_)
    : button (std::move (button_)), url (url_)
{
    button->addListener (this);
}

UrlButtonPresenter::~UrlButtonPresenter()
{
    button->removeListener (this);
}

void UrlButtonPresenter::onClicked()
{
    url.launch();
}
} // namespace fenvox::reverb::core

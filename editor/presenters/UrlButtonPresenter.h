#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IButton.h"
#include "editor/views/IUrl.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Opens the address on every click of the button. */
class UrlButtonPresenter final : public IPresenter, public IButton::Listener
{
public:
    UrlButtonPresenter (std::unique_ptr<IButton> button, IUrl& url);
    ~UrlButtonPresenter() override;

private:
    void onClicked() override;

    std::unique_ptr<IButton> button;
    IUrl& url;
};
} // namespace fenvox::reverb::core

#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IMouseOverHandler.h"
#include "editor/views/IShowable.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Shows the showable exactly while the mouse is over the handler's component. */
class MouseOverPresenter final : public IPresenter, public IMouseOverHandler::Listener
{
public:
    MouseOverPresenter (std::unique_ptr<IShowable> showable, std::unique_ptr<IMouseOverHandler> handler);
    ~MouseOverPresenter() override;

private:
    void onMouseEnter() override;
    void onMouseExit() override;

    std::unique_ptr<IShowable> showable;
    std::unique_ptr<IMouseOverHandler> handler;
};
} // namespace fenvox::reverb::core

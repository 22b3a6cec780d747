/*
 * Turns the handler's enter and exit notifications into visibility of the showable. The
 * constructor only registers, so the showable keeps the visibility it came with until the first
 * notification arrives.
 */
#include "editor/presenters/MouseOverPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
MouseOverPresenter::MouseOverPresenter (std::unique_ptr<IShowable> showable_,
                                        std::unique_ptr<IMouseOverHandler> handler_)
    : showable (std::move (showable_)), handler (std::move (handler_))
{
    handler->addListener (this);
}

MouseOverPresenter::~MouseOverPresenter()
{
    handler->removeListener (this);
}

void MouseOverPresenter::onMouseEnter()
{
    showable->setVisible (true);
}

void MouseOverPresenter::onMouseExit()
{
    showable->setVisible (false);
}
} // namespace fenvox::reverb::core

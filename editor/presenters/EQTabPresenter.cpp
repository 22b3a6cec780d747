/*
 * Presenters sharing one selected tab need not know each other: a click writes this one's tab to
 * the shared value, and the notification lets each compare it with its own.
 */
#include "editor/presenters/EQTabPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
EQTabPresenter::EQTabPresenter (std::unique_ptr<IShowable> content_,
                                std::unique_ptr<IToggleButton> button_,
                                IChoiceValue<EQTab>& selectedTab_,
                                EQTab tab_)
    : content (std::move (content_)), button (std::move (button_)), selectedTab (selectedTab_), tab (tab_)
{
    // Sets the first state before listening to the button, so it cannot be taken for a click.
    onValueChanged (selectedTab.get());
    button->addListener (this);
    selectedTab.addListener (this);
}

EQTabPresenter::~EQTabPresenter()
{
    selectedTab.removeListener (this);
    button->removeListener (this);
}

void EQTabPresenter::onClicked()
{
    selectedTab.set (tab);
}

void EQTabPresenter::onValueChanged (EQTab selected)
{
    const auto mine = selected == tab;
    content->setVisible (mine);
    button->setToggleState (mine);
}
} // namespace fenvox::reverb::core

#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IShowable.h"
#include "editor/views/IToggleButton.h"
#include "plugin/core/values/EQTab.h"
#include "plugin/core/values/IChoiceValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** One equaliser tab: its content is shown and its button on while the selected tab is this one;
    a click on the button selects it. */
class EQTabPresenter final : public IPresenter, public IToggleButton::Listener, public IChoiceValue<EQTab>::Listener
{
public:
    EQTabPresenter (std::unique_ptr<IShowable> content,
                    std::unique_ptr<IToggleButton> button,
                    IChoiceValue<EQTab>& selectedTab,
                    EQTab tab);
    ~EQTabPresenter() override;

private:
    void onClicked() override;
    void onValueChanged (EQTab selected) override;

    std::unique_ptr<IShowable> content;
    std::unique_ptr<IToggleButton> button;
    IChoiceValue<EQTab>& selectedTab;
    EQTab tab;
};
} // namespace fenvox::reverb::core

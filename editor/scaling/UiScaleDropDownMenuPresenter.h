#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IDropDownMenu.h"
#include "plugin/core/values/IFloatValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** The UI-size menu shows the editor scale as a rounded percentage ("100%", or "87%" with no item
    selected), and a pick of item i (0 ... 6) sets the stored scale to scale step i. */
class UiScaleDropDownMenuPresenter final : public IPresenter,
                                           public IFloatValue::Listener,
                                           public IDropDownMenu::Listener
{
public:
    UiScaleDropDownMenuPresenter (std::unique_ptr<IDropDownMenu> menu,
                                  IFloatValue& storedScale,
                                  IFloatValue& editorScale);
    ~UiScaleDropDownMenuPresenter() override;

private:
    void onValueChanged (float) override;
    void onSelectionChanged (int index) override;

    std::unique_ptr<IDropDownMenu> menu;
    IFloatValue& storedScale;
    IFloatValue& editorScale;
};
} // namespace fenvox::reverb::core

#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IDropDownMenu.h"
#include "plugin/core/values/IChoiceValue.h"

#include <cstdint>
#include <memory>

namespace fenvox::reverb::core
{
/** Ties the reverb menu to the "reverb" choice: the menu shows the choice, and a pick in the menu
    sets it. Choice changes may arrive on any thread; the menu adapter hands them on. */
class DropDownMenuPresenter final : public IPresenter,
                                    public IDropDownMenu::Listener,
                                    public IChoiceValue<std::uint64_t>::Listener
{
public:
    DropDownMenuPresenter (std::unique_ptr<IDropDownMenu> menu, std::unique_ptr<IChoiceValue<std::uint64_t>> choice);
    ~DropDownMenuPresenter() override;

private:
    /** A negative index (nothing selected) sets nothing. */
    void onSelectionChanged (int index) override;
    void onValueChanged (std::uint64_t index) override;

    std::unique_ptr<IDropDownMenu> menu;
    std::unique_ptr<IChoiceValue<std::uint64_t>> choice;
};
} // namespace fenvox::reverb::core

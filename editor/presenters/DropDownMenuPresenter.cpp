/*
 * Links a menu and a choice in both directions, converting between the choice's 64-bit index and
 * the menu's int.
 */
#include "editor/presenters/DropDownMenuPresenter.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace fenvox::reverb::core
{
namespace
{
    // An index beyond int's range matches no item, like any index past the last one.
    int toMenuIndex (std::uint64_t index)
    {
        constexpr auto largest = static_cast<std::uint64_t> (std::numeric_limits<int>::max() - 1);
        // Clamped before narrowing: with a 32-bit int, 4294967296 could otherwise become 0 and
        // pick the first item. Here it becomes 2147483646, to which 1 can still be added.
        return static_cast<int> (std::min (index, largest));
    }
} // namespace

DropDownMenuPresenter::DropDownMenuPresenter (std::unique_ptr<IDropDownMenu> menu_,
                                              std::unique_ptr<IChoiceValue<std::uint64_t>> choice_)
    : menu (std::move (menu_)), choice (std::move (choice_))
{
    choice->addListener (this);
    menu->addListener (this);
    // Read after registering, so a change made meanwhile still reaches the menu.
    menu->setSelectedIndex (toMenuIndex (choice->get()));
}

DropDownMenuPresenter::~DropDownMenuPresenter()
{
    menu->removeListener (this);
    choice->removeListener (this);
}

void DropDownMenuPresenter::onSelectionChanged (int index)
{
    // Checked before the cast, which would turn -1 into the largest 64-bit index.
    if (index >= 0)
        choice->set (static_cast<std::uint64_t> (index));
}

void DropDownMenuPresenter::onValueChanged (std::uint64_t index)
{
    menu->setSelectedIndex (toMenuIndex (index));
}
} // namespace fenvox::reverb::core

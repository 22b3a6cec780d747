/*
 * Keeps a combo box, two arrow buttons and the menu's listeners in step, translating between item
 * ids and indices one lower. Selections set by code go through the hand-over and stay silent; an
 * arrow click selects with notification, so it reaches listeners by the same path as a choice in
 * the box, through comboBoxChanged.
 */
#include "editor/views/DropDownMenu.h"

#include <algorithm>
#include <vector>

namespace fenvox::reverb
{
namespace
{
    std::vector<int> itemIdsInDisplayOrder (juce::ComboBox& comboBox)
    {
        std::vector<int> ids;
        // The true makes the iterator descend into sub-menus. Id 0 means "no selection" in JUCE,
        // so entries carrying it, such as separators, are not steps.
        for (juce::PopupMenu::MenuItemIterator it (*comboBox.getRootMenu(), true); it.next();)
            if (const auto id = it.getItem().itemID; id != 0)
                ids.push_back (id);
        return ids;
    }
} // namespace

DropDownMenu::DropDownMenu (juce::ComboBox& comboBox_, juce::Button& previousButton_, juce::Button& nextButton_)
    : comboBox (comboBox_),
      previousButton (previousButton_),
      nextButton (nextButton_),
      selection ([this] (int index) { comboBox.setSelectedId (index + 1, juce::dontSendNotification); })
{
    comboBox.addListener (this);
    previousButton.addListener (this);
    nextButton.addListener (this);
}

DropDownMenu::~DropDownMenu()
{
    nextButton.removeListener (this);
    previousButton.removeListener (this);
    comboBox.removeListener (this);
}

void DropDownMenu::setSelectedIndex (int index)
{
    selection.request (index);
}

void DropDownMenu::setText (const std::string&) {}

void DropDownMenu::addListener (Listener* listener)
{
    listeners.add (listener);
}

void DropDownMenu::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void DropDownMenu::comboBoxChanged (juce::ComboBox*)
{
    // With nothing selected the id is 0, which gives the interface's index -1.
    const auto index = comboBox.getSelectedId() - 1;
    listeners.call ([index] (Listener& l) { l.onSelectionChanged (index); });
}

void DropDownMenu::buttonClicked (juce::Button* button)
{
    const auto ids = itemIdsInDisplayOrder (comboBox);
    if (ids.empty())
        return;

    const auto count = static_cast<int> (ids.size());
    const auto found = std::find (ids.begin(), ids.end(), comboBox.getSelectedId());
    const auto current = found == ids.end() ? -1 : static_cast<int> (found - ids.begin());
    // With 5 items, previous goes from position 3 to 2 and from 0 to 4; next goes from 4 to 0. An
    // unlisted selection is -1, so previous picks 4 and next picks 0.
    const auto target = button == &previousButton ? (current <= 0 ? count : current) - 1
                                                  : (current == count - 1 ? 0 : current + 1);
    comboBox.setSelectedId (ids[static_cast<std::size_t> (target)], juce::sendNotificationSync);
}
} // namespace fenvox::reverb

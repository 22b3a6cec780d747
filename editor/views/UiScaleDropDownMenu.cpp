/*
 * Translates between the combo box's item ids and the menu's indices: the setters write to the box
 * without notification, while its change callback is passed on to the listeners as an index.
 */
#include "editor/views/UiScaleDropDownMenu.h"

#include "editor/views/MessageThreadCheck.h"

namespace fenvox::reverb
{
UiScaleDropDownMenu::UiScaleDropDownMenu (juce::ComboBox& comboBox_) : comboBox (comboBox_)
{
    comboBox.addListener (this);
}

UiScaleDropDownMenu::~UiScaleDropDownMenu()
{
    comboBox.removeListener (this);
}

void UiScaleDropDownMenu::setSelectedIndex (int index)
{
    NELLO_ASSERT_MESSAGE_THREAD();
    // JUCE keeps id 0 for no selection, hence the offset: index 0 selects id 1, and -1 gives id 0,
    // which clears the selection.
    comboBox.setSelectedId (index + 1, juce::dontSendNotification);
}

void UiScaleDropDownMenu::setText (const std::string& utf8)
{
    NELLO_ASSERT_MESSAGE_THREAD();
    comboBox.setText (juce::String::fromUTF8 (utf8.c_str()), juce::dontSendNotification);
}

void UiScaleDropDownMenu::addListener (Listener* listener)
{
    listeners.add (listener);
}

void UiScaleDropDownMenu::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void UiScaleDropDownMenu::comboBoxChanged (juce::ComboBox*)
{
    // Text that matches no item leaves the id at 0, so the listeners get -1.
    const auto index = comboBox.getSelectedId() - 1;
    listeners.call ([index] (Listener& l) { l.onSelectionChanged (index); });
}

std::unique_ptr<core::IDropDownMenu> makeUiScaleDropDownMenu (juce::ComboBox& comboBox)
{
    return std::make_unique<UiScaleDropDownMenu> (comboBox);
}
} // namespace fenvox::reverb

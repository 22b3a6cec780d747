#pragma once

#include "editor/views/IDropDownMenu.h"
#include "editor/views/MessageThreadHandOver.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::reverb
{
/** The reverb menu: a combo box whose item ids are the choice index + 1, with a previous and a
    next arrow button that step through the items in display order, sub-menus included, wrapping
    at both ends.

    setSelectedIndex may be called on any thread (the reverb parameter changes there); the box
    changes on the message thread only, to the index requested last. */
class DropDownMenu final : public core::IDropDownMenu, private juce::ComboBox::Listener, private juce::Button::Listener
{
public:
    using Listener = core::IDropDownMenu::Listener;

    DropDownMenu (juce::ComboBox& comboBox, juce::Button& previousButton, juce::Button& nextButton);
    ~DropDownMenu() override;

    void setSelectedIndex (int index) override;
    /** The box shows its items' texts only, so this does nothing. */
    void setText (const std::string& utf8) override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button* button) override;

    juce::ComboBox& comboBox;
    juce::Button& previousButton;
    juce::Button& nextButton;
    JuceListeners<Listener> listeners;
    MessageThreadHandOver<int> selection;
};
} // namespace fenvox::reverb

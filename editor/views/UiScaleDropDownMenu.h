#pragma once

#include "editor/views/IDropDownMenu.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::reverb
{
/** The UI-size menu: a combo box whose item ids are the index + 1. Message thread only. */
class UiScaleDropDownMenu final : public core::IDropDownMenu, private juce::ComboBox::Listener
{
public:
    using Listener = core::IDropDownMenu::Listener;

    explicit UiScaleDropDownMenu (juce::ComboBox& comboBox);
    ~UiScaleDropDownMenu() override;

    void setSelectedIndex (int index) override;
    /** Selects, silently, the item with exactly this text; without one, no item is selected and
        the box shows the text as it is. */
    void setText (const std::string& utf8) override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
    JuceListeners<Listener> listeners;
};

std::unique_ptr<core::IDropDownMenu> makeUiScaleDropDownMenu (juce::ComboBox& comboBox);
} // namespace fenvox::reverb

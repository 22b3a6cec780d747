#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace fenvox::fenUI
{
/** A combo box with a square tick button at its left, translucent fills and a pop-up above it. */
class ComboBox : public juce::ComboBox
{
public:
    ComboBox (const std::string& widgetName, const juce::Font& font);
    ~ComboBox() override;

private:
    std::unique_ptr<juce::LookAndFeel_V4> ownedLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBox)
};
} // namespace fenvox::fenUI

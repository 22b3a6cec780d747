#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace fenvox::fenUI
{
/** A plain rotary slider from 0 to 1 without a text box: a disc, an outline arc, a value arc that
    grows from 0 and a round thumb on the arc. */
class RotarySlider : public juce::Slider
{
public:
    explicit RotarySlider (const std::string& widgetName);
    ~RotarySlider() override;

private:
    std::unique_ptr<juce::LookAndFeel_V4> ownedLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotarySlider)
};
} // namespace fenvox::fenUI

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::fenUI
{
/** A white line along the top edge, centred on it, so the component shows its lower half. */
class SeparatorComponent : public juce::Component
{
public:
    SeparatorComponent() = default;

    void paint (juce::Graphics& g) override;

private:
    const float lineThickness = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeparatorComponent)
};
} // namespace fenvox::fenUI

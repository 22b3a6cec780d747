#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::fenUI
{
/** A translucent dark overlay over everything beneath it. */
class DimmerComponent : public juce::Component
{
public:
    DimmerComponent() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DimmerComponent)
};
} // namespace fenvox::fenUI

/*
 * Fills the whole component with dark grey at alpha 194 of 255.
 */
#include "ui/widgets/DimmerComponent.h"

namespace fenvox::fenUI
{
void DimmerComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xC2222222));
}
} // namespace fenvox::fenUI

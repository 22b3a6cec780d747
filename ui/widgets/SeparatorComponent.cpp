/*
 * Paints a separator across the component's current width, so it follows every resize.
 */
#include "ui/widgets/SeparatorComponent.h"

namespace fenvox::fenUI
{
void SeparatorComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour { 0xFFFFFFFF });
    g.drawLine (0.0f, 0.0f, static_cast<float> (getWidth()), 0.0f, lineThickness);
}
} // namespace fenvox::fenUI

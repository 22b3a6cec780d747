#pragma once

#include "ui/ParameterSets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace fenvox::fenUI
{
/** A rounded rectangle filled with a two-colour gradient: linear (type 0), slightly slanted from
    top to bottom, or radial (type 1) from the centre. Any other type fills with colour 1. */
class Panel : public juce::Component
{
public:
    explicit Panel (const PanelParameterSet& parameterSet);

    /** Stores the gradient's two colours and repaints. */
    void setColours (const std::pair<juce::Colour, juce::Colour>& colours);
    /** Each stores its value; it shows at the next repaint. */
    void setGradientType (int type);
    void setCornerSize (float size);

    std::pair<juce::Colour, juce::Colour> getColours() const { return { colour1, colour2 }; }
    int getGradientType() const noexcept { return gradientType; }
    float getCornerSize() const noexcept { return cornerSize; }

    void paint (juce::Graphics& g) override;

private:
    juce::Colour colour1;
    juce::Colour colour2;
    int gradientType;
    float cornerSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
} // namespace fenvox::fenUI

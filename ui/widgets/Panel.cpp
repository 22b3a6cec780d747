/*
 * Fills a rounded rectangle from two colours and a gradient type. paint looks the type up in a
 * table of functions that turn the current size into the gradient's start and end points, so the
 * gradient follows a resize. The table index is the type number itself.
 */
#include "ui/widgets/Panel.h"

#include <array>

namespace fenvox::fenUI
{
namespace
{
    using GradientPoints = std::pair<juce::Point<float>, juce::Point<float>>;
    using GradientGeometry = GradientPoints (*) (float w, float h);

    // Start and end points by gradient type, in the panel's own coordinates. The radial end point
    // takes the width for both coordinates.
    const std::array<GradientGeometry, 2>& gradientGeometries()
    {
        static const std::array<GradientGeometry, 2> geometries {
            [] (float w, float h) {
                return GradientPoints { { 0.3926f * w, 0.0f * h }, { 0.6632f * w, h } };
            },
            [] (float w, float h) {
                // In a 100 x 100 panel the radial gradient runs from (50, 50) to (70, 70), a
                // radius of about 28; beyond it colour 2 fills the rest.
                return GradientPoints { { 0.5f * w, 0.5f * h }, { 0.7f * w, 0.7f * w } };
            },
        };
        return geometries;
    }
} // namespace

Panel::Panel (const PanelParameterSet& parameterSet)
    : colour1 (parameterSet.color1),
      colour2 (parameterSet.color2),
      gradientType (parameterSet.gradientType),
      cornerSize (parameterSet.cornerSize)
{
    repaint();
}

void Panel::setColours (const std::pair<juce::Colour, juce::Colour>& colours)
{
    colour1 = colours.first;
    colour2 = colours.second;
    repaint();
}

void Panel::setGradientType (int type)
{
    gradientType = type;
}

void Panel::setCornerSize (float size)
{
    cornerSize = size;
}

void Panel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto& geometries = gradientGeometries();

    // Any int can be stored as the type, so both ends are checked before it indexes the table.
    if (gradientType >= 0 && gradientType < static_cast<int> (geometries.size()))
    {
        const auto [start, end] = geometries[static_cast<std::size_t> (gradientType)](bounds.getWidth(),
                                                                                      bounds.getHeight());
        // The last argument makes type 1 radial, so the order of the table entries matters.
        g.setGradientFill (juce::ColourGradient (colour1, start, colour2, end, gradientType == 1));
    }
    else
    {
        g.setColour (colour1);
    }

    g.fillRoundedRectangle (bounds, cornerSize);
}
} // namespace fenvox::fenUI

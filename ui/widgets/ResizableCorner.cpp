/*
 * Shows the grip as a child drawable that refits itself on every resize, while dragging stays with
 * the framework's base class.
 */
#include "ui/widgets/ResizableCorner.h"

#include "ui/widgets/PictureComponent.h"

#include <NelloResources.h>

#include <algorithm>

namespace fenvox::fenUI
{
ResizableCorner::ResizableCorner (juce::Component* target, juce::ComponentBoundsConstrainer* boundsConstrainer)
    : juce::ResizableCornerComponent (target, boundsConstrainer),
      picture (makePicture (resources::resizableCorner_svg, resources::resizableCorner_svgSize))
{
    picture->setBufferedToImage (true);
    addAndMakeVisible (*picture);
}

// Deliberately empty: it suppresses the base class's own drawing, and the child picture paints
// itself.
void ResizableCorner::paint (juce::Graphics&) {}

void ResizableCorner::resized()
{
    // The margin follows the width in both directions.
    const auto margin = static_cast<float> (getWidth()) / 10.0f;
    const auto bounds = getLocalBounds().toFloat();
    // At 20 by 20 the margin is 2 and the area 16 by 16; at 20 by 3 the height would be -1, so it
    // is held at 0.
    const juce::Rectangle<float> area (bounds.getX() + margin, bounds.getY() + margin,
                                       std::max (0.0f, bounds.getWidth() - 2.0f * margin),
                                       std::max (0.0f, bounds.getHeight() - 2.0f * margin));
    picture->setTransformToFit (area, juce::RectanglePlacement::stretchToFit);
}
} // namespace fenvox::fenUI

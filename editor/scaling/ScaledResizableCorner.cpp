#include "editor/scaling/ScaledResizableCorner.h"

#include "editor/scaling/ScaleSteps.h"

namespace fenvox::reverb
{
ScaledResizableCorner::ScaledResizableCorner (juce::Component& editor,
                                              juce::ComponentBoundsConstrainer* boundsConstrainer)
    : fenUI::ResizableCorner (&editor, boundsConstrainer)
{
}

void ScaledResizableCorner::setScale (float newScale)
{
    scale = newScale;
    resized();
}

void ScaledResizableCorner::resized()
{
    // Held to the UI's scales: the corner is laid out before any fit check has run on the value.
    const auto size = core::roundToPixels (10.0f * core::clampScale (scale));
    juce::Rectangle<int> area;
    if (auto* parent = getParentComponent())
        area = parent->getLocalBounds();
    else if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        area = display->userArea; // (with no display at all the corner sits at the origin)
    const juce::Rectangle<int> bounds (area.getWidth() - size, area.getHeight() - size, size, size);
    if (getBounds() != bounds)
        setBounds (bounds); // calls resized again, which then finds the bounds in place
    else
        fenUI::ResizableCorner::resized();
}
} // namespace fenvox::reverb

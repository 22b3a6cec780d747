/*
 * Turns embedded SVG text into a drawable once, at construction, so that a repaint only scales the
 * parsed picture to the component's current bounds.
 */
#include "ui/widgets/PictureComponent.h"

namespace fenvox::fenUI
{
std::unique_ptr<juce::Drawable> makePicture (const char* svgData, int svgSize)
{
    // Null data, a size of zero or less, unparsable XML and XML that gives no drawable all fall
    // through to the assertion and the empty composite.
    if (svgData != nullptr && svgSize > 0)
        if (const auto xml = juce::parseXML (juce::String::fromUTF8 (svgData, svgSize)))
            if (auto picture = juce::Drawable::createFromSVG (*xml))
                return picture;

    jassertfalse;
    return std::make_unique<juce::DrawableComposite>();
}

PictureComponent::PictureComponent (const char* svgData, int svgSize) : picture (makePicture (svgData, svgSize)) {}

void PictureComponent::paint (juce::Graphics& g)
{
    picture->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}
} // namespace fenvox::fenUI

/*
 * Parses SVG text into a drawable, each step running only if the one before succeeded; a failure
 * asserts in debug builds and yields an empty composite.
 */
#include "ui/widgets/Picture.h"

namespace fenvox::fenUI
{
std::unique_ptr<juce::Drawable> makePicture (const char* svgData, int svgSize)
{
    if (svgData != nullptr && svgSize > 0)
        if (const auto xml = juce::parseXML (juce::String::fromUTF8 (svgData, svgSize)))
            if (auto picture = juce::Drawable::createFromSVG (*xml))
                return picture;

    jassertfalse;
    return std::make_unique<juce::DrawableComposite>();
}
} // namespace fenvox::fenUI

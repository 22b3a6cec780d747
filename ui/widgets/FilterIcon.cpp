#include "ui/widgets/FilterIcon.h"

#include "ui/widgets/Picture.h"

#include <NelloResources.h>

namespace fenvox::fenUI
{
FilterIcon::FilterIcon (const char* svgData, int svgSize)
    : picture (makePicture (svgData, svgSize))
{
}

void FilterIcon::paint (juce::Graphics& g)
{
    picture->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

LowShelfFilterIcon::LowShelfFilterIcon() : FilterIcon (resources::lowShelfFilterIcon_svg, resources::lowShelfFilterIcon_svgSize) {}
BellFilterIcon::BellFilterIcon() : FilterIcon (resources::bellFilterIcon_svg, resources::bellFilterIcon_svgSize) {}
HighShelfFilterIcon::HighShelfFilterIcon() : FilterIcon (resources::highShelfFilterIcon_svg, resources::highShelfFilterIcon_svgSize) {}
} // namespace fenvox::fenUI

#include "ui/widgets/Logo.h"

#include "ui/widgets/Picture.h"

#include <NelloResources.h>

namespace fenvox::fenUI
{
Logo::Logo (const char* svgData, int svgSize)
    : picture (makePicture (svgData, svgSize))
{
}

void Logo::paint (juce::Graphics& g)
{
    picture->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

FennickTextLogo::FennickTextLogo() : Logo (resources::fennickTextLogo_svg, resources::fennickTextLogo_svgSize) {}
FennickPictureLogo::FennickPictureLogo() : Logo (resources::fennickPictureLogo_svg, resources::fennickPictureLogo_svgSize) {}
OstraneLogo::OstraneLogo() : Logo (resources::ostraneLogo_svg, resources::ostraneLogo_svgSize) {}
OstraneNelloLogo::OstraneNelloLogo() : Logo (resources::ostraneNelloLogo_svg, resources::ostraneNelloLogo_svgSize) {}
TaviLogo::TaviLogo() : Logo (resources::taviLogo_svg, resources::taviLogo_svgSize) {}
} // namespace fenvox::fenUI

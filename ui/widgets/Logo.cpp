/*
 * Ties each logo class to one embedded SVG by passing its data and size to the inherited picture
 * constructor; both arguments must come from the same resource.
 */
#include "ui/widgets/Logo.h"

#include <NelloResources.h>

namespace fenvox::fenUI
{
FennickTextLogo::FennickTextLogo() : Logo (resources::fennickTextLogo_svg, resources::fennickTextLogo_svgSize) {}
FennickPictureLogo::FennickPictureLogo()
    : Logo (resources::fennickPictureLogo_svg, resources::fennickPictureLogo_svgSize)
{
}
OstraneLogo::OstraneLogo() : Logo (resources::ostraneLogo_svg, resources::ostraneLogo_svgSize) {}
OstraneNelloLogo::OstraneNelloLogo() : Logo (resources::ostraneNelloLogo_svg, resources::ostraneNelloLogo_svgSize) {}
TaviLogo::TaviLogo() : Logo (resources::taviLogo_svg, resources::taviLogo_svgSize) {}
} // namespace fenvox::fenUI

/*
 * Gives each of the three filter icon classes its picture by passing an SVG resource and that
 * resource's size to the inherited constructor.
 */
#include "ui/widgets/FilterIcon.h"

#include <NelloResources.h>

namespace fenvox::fenUI
{
LowShelfFilterIcon::LowShelfFilterIcon()
    : FilterIcon (resources::lowShelfFilterIcon_svg, resources::lowShelfFilterIcon_svgSize)
{
}
BellFilterIcon::BellFilterIcon() : FilterIcon (resources::bellFilterIcon_svg, resources::bellFilterIcon_svgSize) {}
HighShelfFilterIcon::HighShelfFilterIcon()
    : FilterIcon (resources::highShelfFilterIcon_svg, resources::highShelfFilterIcon_svgSize)
{
}
} // namespace fenvox::fenUI

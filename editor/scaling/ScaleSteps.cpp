/*
 * Pure arithmetic on UI scales and sizes; scaled sizes and percentages both go through
 * roundToPixels, so they share its rounding and int bounds.
 */
#include "editor/scaling/ScaleSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fenvox::reverb::core
{
float clampScale (float scale)
{
    // NaN is tested first because it compares false with everything, so std::clamp would return it
    // unchanged.
    return std::isnan (scale) ? smallestScale : std::clamp (scale, smallestScale, largestScale);
}

int roundToPixels (float x)
{
    if (std::isnan (x))
        return 0;
    // Bounds that float holds exactly and that stay inside int after rounding.
    constexpr auto largest = 2147483520.0f;
    // Clamped before the cast, since converting a float outside int's range is undefined.
    return static_cast<int> (std::round (std::clamp (x, -largest, largest)));
}

std::pair<int, int> scaleSize (std::pair<int, int> size, float scale)
{
    return { roundToPixels (static_cast<float> (size.first) * scale),
             roundToPixels (static_cast<float> (size.second) * scale) };
}

std::pair<int, int> canvasWithPanel (std::pair<int, int> canvas, bool panelVisible, int panelHeight)
{
    return { canvas.first, panelVisible ? canvas.second : canvas.second - panelHeight };
}

float nextLowerScaleStep (float scale)
{
    const auto firstNotLess = std::lower_bound (scaleSteps.begin(), scaleSteps.end(), scale);
    if (firstNotLess == scaleSteps.end())
        return largestScale;
    // Stepping back from begin would leave the array; 0.87 finds 1.0 and steps back to 0.75.
    if (firstNotLess == scaleSteps.begin())
        return smallestScale;
    return *(firstNotLess - 1);
}

std::string formatPercent (float scale)
{
    return std::to_string (roundToPixels (scale * 100.0f));
}
} // namespace fenvox::reverb::core

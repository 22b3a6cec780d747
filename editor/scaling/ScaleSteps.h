#pragma once

#include <array>
#include <string>
#include <utility>

namespace fenvox::reverb::core
{
/** The UI scales the size menu offers, ascending; the fit check steps down along them. */
inline constexpr std::array<float, 7> scaleSteps { 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f };
inline constexpr float smallestScale = scaleSteps.front();
inline constexpr float largestScale = scaleSteps.back();

/** scale held to smallestScale ... largestScale; NaN gives the smallest. */
float clampScale (float scale);

/** x rounded half away from zero, held to int's range (NaN gives 0). */
int roundToPixels (float x);

/** (R(width * scale), R(height * scale)), computed in float. */
std::pair<int, int> scaleSize (std::pair<int, int> size, float scale);

/** The canvas size with the panel height taken off its height while the panel is hidden. */
std::pair<int, int> canvasWithPanel (std::pair<int, int> canvas, bool panelVisible, int panelHeight);

/** The step just below the first step not less than scale: 1.5 gives 1.25 and 1.6 gives 1.5.
    Above the largest step it is the largest, at or below the smallest the smallest. */
float nextLowerScaleStep (float scale);

/** scale * 100 rounded half away from zero, in decimal with a leading "-" when negative. */
std::string formatPercent (float scale);
} // namespace fenvox::reverb::core

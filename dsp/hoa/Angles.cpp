/*
 * Prepares the trigonometric terms of a direction given in degrees once, for reuse across
 * coefficient formulas, and validates channel counts.
 */
#include "dsp/hoa/Angles.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace fenvox::kdsp::hoa
{
namespace
{
    constexpr float pi = 3.1415927f;
}

// The angles in radians must be initialised before their sines and cosines, and those before the
// powers; the declaration order in the struct ensures this.
Angles::Angles (Direction direction) noexcept
    : a (direction.azimuth * pi / 180.0f),
      e (direction.elevation * pi / 180.0f),
      ca (std::cos (a)),
      sa (std::sin (a)),
      ce (std::cos (e)),
      se (std::sin (e)),
      se2 (std::pow (se, 2.0f)),
      ce2 (std::pow (ce, 2.0f)),
      ce3 (std::pow (ce, 3.0f))
{
}

std::uint64_t checkedChannelCount (std::uint64_t channelCount, const char* formatName)
{
    if (channelCount != 4 && channelCount != 9 && channelCount != 16)
        throw std::invalid_argument (std::string (formatName) + ": the channel count must be 4, 9 or 16, not "
                                     + std::to_string (channelCount));
    // Handing the count back lets a constructor validate it inside its initialiser list.
    return channelCount;
}
} // namespace fenvox::kdsp::hoa

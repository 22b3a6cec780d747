/*
 * Widens a source to all sides: references builds points around it, and spread turns the source
 * toward each of them and adds the panned gains to the caller's array, which it does not clear.
 */
#include "dsp/vbap/Spreader3D.h"

#include "dsp/IFactory.h"

#include <cmath>

namespace fenvox::kdsp::vbap
{
Spreader3D::Spreader3D (const LoudspeakerSetup& setup, const IFactory& factory)
    : algorithm (factory.createAvoidNegativeAlgorithm (setup)), accumulator (factory.createGainAccumulator())
{
}

std::array<Direction, 16> Spreader3D::references (const Direction& s, float spreadDegrees) noexcept
{
    const Direction t0 = rotateToward (s.getAzimuth(), spreadDegrees, s, Direction::fromXyz (0.0f, 1.0f, 0.0f));
    // Subtracting the part along s leaves the component perpendicular to it, which becomes the
    // unit tangent t.
    const Direction towardT0 = t0.subtract (s.scale (std::cos (spreadDegrees * 3.1415927f / 180.0f)));
    const Direction t = towardT0.divide (towardT0.norm());

    std::array<Direction, 16> r;
    r[0] = t0;
    // (t x s) x s is -t, so each further product turns by another 90 degrees.
    r[1] = t.crossNormalized (s);
    r[2] = r[1].crossNormalized (s);
    r[3] = r[2].crossNormalized (s);
    r[4] = t.midpoint (r[1]);
    r[5] = r[1].midpoint (r[2]);
    r[6] = r[2].midpoint (r[3]);
    r[7] = r[3].midpoint (t);
    r[8] = s.midpoint (t);
    // Uses r[1] to r[3]; r[8] took t itself because r[0] holds t0, not the tangent.
    for (std::size_t i = 9; i <= 11; ++i)
        r[i] = s.midpoint (r[i - 8]);
    for (std::size_t i = 12; i <= 15; ++i)
        r[i] = s.midpoint (r[i - 4]);
    return r;
}

void Spreader3D::spread (const Direction& direction, float spreadDegrees, std::vector<float>& gains) const
{
    for (const Direction& reference : references (direction, spreadDegrees))
    {
        const Direction d = rotateToward (direction.getAzimuth(), spreadDegrees, direction, reference);
        accumulator->accumulate (algorithm->calculateGains (d), gains);
    }
}
} // namespace fenvox::kdsp::vbap

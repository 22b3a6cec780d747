/*
 * Widens a source in the horizontal plane by adding several neighbouring directions to the
 * caller's array, which is neither cleared nor normalised here.
 */
#include "dsp/vbap/Spreader2D.h"

#include "dsp/IFactory.h"

namespace fenvox::kdsp::vbap
{
Spreader2D::Spreader2D (const LoudspeakerSetup& setup, const IFactory& factory)
    : algorithm (factory.createAvoidNegativeAlgorithm (setup)), accumulator (factory.createGainAccumulator())
{
}

void Spreader2D::spread (const Direction& direction, float spreadDegrees, std::vector<float>& gains) const
{
    // A spread of 40 gives offsets of 10, 20 and 40 degrees to both sides.
    for (const float f : { -4.0f, -2.0f, -1.0f, 1.0f, 2.0f, 4.0f })
    {
        const Direction d = Direction::fromAngles (direction.getAzimuth() + f * spreadDegrees * 0.25f, 0.0f);
        accumulator->accumulate (algorithm->calculateGains (d), gains);
    }
}
} // namespace fenvox::kdsp::vbap

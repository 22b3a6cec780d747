/*
 * Computes the gains of one direction, order by order, into a buffer that the constructor sizes
 * once. encode takes its basic trigonometry from Angles and its constant factors from one shared
 * table. It overwrites the same buffer on each call, so a caller who needs earlier values must
 * copy them first.
 */
#include "dsp/hoa/SN3DFormat.h"

#include "dsp/hoa/Angles.h"

#include <cmath>

namespace fenvox::kdsp::hoa
{
namespace
{
    struct Factors
    {
        float sqrt3Over2 = std::sqrt (0.75f);
        float sqrt5Over8 = std::sqrt (0.625f);
        float sqrt15Over2 = std::sqrt (3.75f);
        float sqrt3Over8 = std::sqrt (0.375f);
    };

    const Factors& factors()
    {
        // One table serves all instances, so encode takes no square roots.
        static const Factors values;
        return values;
    }
} // namespace

SN3DFormat::SN3DFormat (std::uint64_t count)
    : channelCount (checkedChannelCount (count, "SN3DFormat")), coefficients (channelCount, 0.0f)
{
}

const std::vector<float>& SN3DFormat::encode (Direction direction)
{
    const Angles g (direction);
    const Factors& k = factors();
    float* c = coefficients.data();

    c[0] = 1.0f;
    c[1] = g.ce * g.sa;
    c[2] = g.se;
    c[3] = g.ce * g.ca;
    // The buffer has exactly channelCount entries, so each order returns before the next one's
    // indices: with 4 channels c[4] is already out of bounds.
    if (channelCount == 4)
        return coefficients;

    const float sin2e = std::sin (2.0f * g.e);
    const float cos2a = std::cos (2.0f * g.a);
    const float sin2a = std::sin (2.0f * g.a);
    c[4] = k.sqrt3Over2 * sin2a * g.ce2;
    c[5] = k.sqrt3Over2 * g.sa * sin2e;
    c[6] = 0.5f * (3.0f * g.se2 - 1.0f);
    c[7] = k.sqrt3Over2 * g.ca * sin2e;
    c[8] = k.sqrt3Over2 * cos2a * g.ce2;
    if (channelCount == 9)
        return coefficients;

    c[9] = k.sqrt5Over8 * std::sin (3.0f * g.a) * g.ce3;
    c[10] = k.sqrt15Over2 * sin2a * g.se * g.ce2;
    c[11] = k.sqrt3Over8 * g.sa * g.ce * (5.0f * g.se2 - 1.0f);
    c[12] = 0.5f * g.se * (5.0f * g.se2 - 3.0f);
    c[13] = k.sqrt3Over8 * g.ca * g.ce * (5.0f * g.se2 - 1.0f);
    c[14] = k.sqrt15Over2 * cos2a * g.se * g.ce2;
    c[15] = k.sqrt5Over8 * std::cos (3.0f * g.a) * g.ce3;
    return coefficients;
}
} // namespace fenvox::kdsp::hoa

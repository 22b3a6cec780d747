/*
 * Computes the gains that place a mono source in an ambisonic sound field, order by order, and
 * stops once the configured channel count is filled.
 */
#include "dsp/hoa/FuMaFormat.h"

#include "dsp/hoa/Angles.h"

#include <cmath>

namespace fenvox::kdsp::hoa
{
FuMaFormat::FuMaFormat (std::uint64_t count)
    : channelCount (checkedChannelCount (count, "FuMaFormat")), coefficients (channelCount, 0.0f)
{
}

// The returned reference points to the member buffer, so the next call overwrites its values.
const std::vector<float>& FuMaFormat::encode (Direction direction)
{
    const Angles g (direction);
    float* c = coefficients.data();

    c[0] = 1.0f / static_cast<float> (std::sqrt (2.0));
    c[1] = g.ce * g.ca;
    c[2] = g.ce * g.sa;
    c[3] = g.se;
    // The buffer has just channelCount elements, so writing further would run past its end.
    if (channelCount == 4)
        return coefficients;

    const float sin2e = std::sin (2.0f * g.e);
    const float cos2a = std::cos (2.0f * g.a);
    const float sin2a = std::sin (2.0f * g.a);
    // Ranges from -0.5 on the horizon to 1 straight up or down.
    c[4] = 1.5f * g.se2 - 0.5f;
    c[5] = sin2e * g.ca;
    c[6] = sin2e * g.sa;
    c[7] = g.ce2 * cos2a;
    c[8] = g.ce2 * sin2a;
    if (channelCount == 9)
        return coefficients;

    // These factors scale the peaks of their terms to 1: no is about 2.598, and se x ce2 peaks
    // near 0.385.
    const float lm = std::sqrt (135.0f / 256.0f);
    const float no = std::sqrt (27.0f / 4.0f);
    c[9] = 0.5f * g.se * (5.0f * g.se2 - 3.0f);
    c[10] = lm * g.ce * g.ca * (5.0f * g.se2 - 1.0f);
    c[11] = lm * g.ce * g.sa * (5.0f * g.se2 - 1.0f);
    c[12] = no * cos2a * g.se * g.ce2;
    c[13] = no * sin2a * g.se * g.ce2;
    c[14] = std::cos (3.0f * g.a) * g.ce3;
    c[15] = std::sin (3.0f * g.a) * g.ce3;
    return coefficients;
}
} // namespace fenvox::kdsp::hoa

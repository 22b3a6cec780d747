/*
 * Scales a gain array in place to unit energy: 3 and 4 have norm 5 and become 0.6 and 0.8.
 */
#include "dsp/vbap/GainNormalizer.h"

#include <cmath>

namespace fenvox::kdsp::vbap
{
void GainNormalizer::normalize (std::vector<float>& gains) const
{
    float sumOfSquares = 0.0f;
    for (float g : gains)
        sumOfSquares += g * g;
    if (sumOfSquares == 0.0f)
        return;

    const float norm = std::sqrt (sumOfSquares);
    for (float& g : gains)
        g /= norm;
}
} // namespace fenvox::kdsp::vbap

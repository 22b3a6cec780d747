/*
 * Adds one direction's gains to a running array with unit energy: 3 and 4 go in as 0.6 and 0.8.
 */
#include "dsp/vbap/GainAccumulator.h"

#include <cmath>

namespace fenvox::kdsp::vbap
{
void GainAccumulator::accumulate (std::vector<VbapGain> gains, std::vector<float>& out) const
{
    float sumOfSquares = 0.0f;
    for (const VbapGain& g : gains)
        sumOfSquares += g.gain * g.gain;
    // Keeps a zero norm out of the division below.
    if (sumOfSquares == 0.0f)
        return;

    const float norm = std::sqrt (sumOfSquares);
    for (const VbapGain& g : gains)
        if (g.index < out.size())
            out[g.index] += g.gain / norm;
}
} // namespace fenvox::kdsp::vbap

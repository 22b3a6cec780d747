/*
 * Computes the filter coefficients that process applies to each sample, all divided by a0 so that
 * process needs no division.
 */
#include "tools/irsynth/Biquad.h"

#include <cmath>

namespace fenvox::irsynth
{
Biquad Biquad::make (double hz, double rate, bool high)
{
    const double w = 2.0 * 3.14159265358979323846 * hz / rate;
    // This is sin(w) / (2 Q) with the Butterworth Q of 1 / sqrt(2).
    const double alpha = std::sin (w) / std::sqrt (2.0);
    const double cosw = std::cos (w);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0 = (high ? (1.0 + cosw) : (1.0 - cosw)) / 2.0 / a0;
    f.b1 = (high ? -(1.0 + cosw) : (1.0 - cosw)) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * cosw / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}
} // namespace fenvox::irsynth

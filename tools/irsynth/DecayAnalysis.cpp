/*
 * Measures how fast a response dies away: energyDecayCurveDb builds the decay curve and
 * measureT30Ms fits a line to part of it.
 */
#include "tools/irsynth/DecayAnalysis.h"

#include <cmath>
#include <limits>

namespace fenvox::irsynth
{
std::vector<double> energyDecayCurveDb (const float* samples, std::size_t count)
{
    std::vector<double> curve (count, 0.0);
    double remaining = 0.0;
    // Summing from the end gives every sample's remaining energy in one pass, and the total at
    // sample 0.
    for (std::size_t i = count; i-- > 0;)
    {
        remaining += static_cast<double> (samples[i]) * samples[i];
        curve[i] = remaining;
    }

    const double total = remaining;
    for (auto& value : curve)
        value = total > 0.0 && value > 0.0 ? 10.0 * std::log10 (value / total)
                                           : -std::numeric_limits<double>::infinity();
    return curve;
}

double measureT30Ms (const float* samples, std::size_t count, double sampleRate)
{
    const auto curve = energyDecayCurveDb (samples, count);

    double n = 0.0, sumT = 0.0, sumL = 0.0, sumTT = 0.0, sumTL = 0.0;
    bool reachedEnd = false;
    for (std::size_t i = 0; i < curve.size(); ++i)
    {
        if (curve[i] > -5.0)
            continue;
        // Trailing zeros are -infinity on the curve, so they stop the loop here and never enter
        // the sums.
        if (curve[i] < -35.0)
        {
            reachedEnd = true;
            break;
        }
        const double t = static_cast<double> (i) / sampleRate;
        n += 1.0;
        sumT += t;
        sumL += curve[i];
        sumTT += t * t;
        sumTL += t * curve[i];
    }

    const double denominator = n * sumTT - sumT * sumT;
    // Silence stops at the first sample with n = 0 and returns 0 here, before any division.
    if (! reachedEnd || n < 2.0 || denominator <= 0.0)
        return 0.0;

    const double slopeDbPerSecond = (n * sumTL - sumT * sumL) / denominator;
    // A slope of -120 dB per second gives 500 ms.
    return slopeDbPerSecond < 0.0 ? -60.0 / slopeDbPerSecond * 1000.0 : 0.0;
}
} // namespace fenvox::irsynth

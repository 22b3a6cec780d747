#pragma once

#include <cstddef>
#include <vector>

namespace fenvox::irsynth
{
/** Schroeder backward integration: the energy remaining after each sample, in dB relative to the
    total energy (0 dB at sample 0). Silence gives a curve of -infinity. */
std::vector<double> energyDecayCurveDb (const float* samples, std::size_t count);

/** Reverb time in ms by T30: a least-squares line through the decay curve between -5 and -35 dB,
    extrapolated to -60 dB. 0 when the curve never falls below -35 dB. */
double measureT30Ms (const float* samples, std::size_t count, double sampleRate);

inline double measureT30Ms (const std::vector<float>& samples, double sampleRate)
{
    return measureT30Ms (samples.data(), samples.size(), sampleRate);
}
} // namespace fenvox::irsynth

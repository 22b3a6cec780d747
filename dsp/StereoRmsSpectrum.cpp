/*
 * Merges the first two spectra of a set into one magnitude per bin, using power buffers sized once
 * at construction and reused by each compute call.
 */
#include "dsp/StereoRmsSpectrum.h"

#include <cmath>

namespace fenvox::kdsp
{
StereoRmsSpectrum::StereoRmsSpectrum (std::uint64_t binCount) : power0 (binCount, 0.0f), power1 (binCount, 0.0f) {}

bool StereoRmsSpectrum::fits (const ComplexBufferSet& spectra, std::uint64_t binCount) noexcept
{
    // The size test comes first so that the short-circuit keeps get from being called for a
    // missing spectrum.
    return spectra.size() >= 2 && spectra.get (0).getCount() <= binCount && spectra.get (1).getCount() <= binCount;
}

void StereoRmsSpectrum::compute (const ComplexBufferSet& spectra, float* out)
{
    if (! fits (spectra, power0.size()))
        return;

    const ComplexBuffer& left = spectra.get (0);
    const ComplexBuffer& right = spectra.get (1);
    left.computePower (power0.data());
    right.computePower (power1.data());

    // Averaging powers rather than magnitudes makes this an RMS: powers 9 and 16 give sqrt (12.5),
    // about 3.54.
    for (std::uint64_t i = 0; i < left.getCount(); ++i)
        out[i] = std::sqrt ((power0[i] + power1[i]) * 0.5f);
}
} // namespace fenvox::kdsp

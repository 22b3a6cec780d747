/*
 * Measures one RMS level per bin, turns it into a capped real gain and multiplies all spectra of
 * the set by that shared gain.
 */
#include "dsp/ClarityCore.h"

#include "dsp/IFactory.h"

#include <cmath>

namespace fenvox::kdsp
{
ClarityCore::ClarityCore (std::uint64_t bins, const IFactory& factory)
    : binCount (bins),
      maximumGain (std::pow (10.0f, 1.25f)),
      rmsPerBin (bins, 0.0f),
      rmsSpectrum (factory.createStereoRmsSpectrum (bins)),
      gain (bins)
{
}

void ClarityCore::setClarity (float value)
{
    clarity = value;
}

void ClarityCore::process (ComplexBufferSet& spectra)
{
    if (! StereoRmsSpectrum::fits (spectra, binCount))
        return;

    gain.clear();
    rmsSpectrum->compute (spectra, rmsPerBin.data());

    for (std::uint64_t i = 0; i < binCount; ++i)
    {
        // With clarity 0.5 an RMS of 0.01 gives 10; with clarity 1 an RMS of 0.001 gives 1000 and
        // is cut to about 17.78.
        const float x = std::pow (rmsPerBin[i], -clarity);
        if (std::isinf (x) || x > maximumGain)
            gain.setReal (i, maximumGain);
        else
            gain[i] = { x, 0.0f };
    }

    for (std::uint64_t s = 0; s < spectra.size(); ++s)
    {
        ComplexBuffer& spectrum = spectra.get (s);
        spectrum.multiply (gain, spectrum);
    }
}
} // namespace fenvox::kdsp

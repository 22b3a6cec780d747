#pragma once

#include "dsp/BiquadCoefficients.h"

namespace fenvox::kdsp
{
/** Turns a normalised frequency (Hz / sample rate, below 0.5), a gain and a quality factor into the
    coefficients of one filter design. All designs start from K = tan(pi f) and are computed in
    single precision. Implementations hold no state. */
class IBiquadCoefficientConverter
{
public:
    virtual ~IBiquadCoefficientConverter() = default;
    virtual BiquadCoefficients convert (float normalisedFrequency, float gainDb, float q) const = 0;
};

/** Peaking filter. Boost and cut of the same size are exact inverses; 0 dB passes unchanged. */
class PeakCoefficientConverter final : public IBiquadCoefficientConverter
{
public:
    BiquadCoefficients convert (float normalisedFrequency, float gainDb, float q) const override;
};

/** Second-order high-pass; the gain is ignored. */
class HighpassCoefficientConverter final : public IBiquadCoefficientConverter
{
public:
    BiquadCoefficients convert (float normalisedFrequency, float gainDb, float q) const override;
};

/** Second-order low-pass; the gain is ignored. */
class LowpassCoefficientConverter final : public IBiquadCoefficientConverter
{
public:
    BiquadCoefficients convert (float normalisedFrequency, float gainDb, float q) const override;
};

/** Band-pass with unity gain at the centre frequency; the gain is ignored. */
class BandpassCoefficientConverter final : public IBiquadCoefficientConverter
{
public:
    BiquadCoefficients convert (float normalisedFrequency, float gainDb, float q) const override;
};

/** High shelf reaching the gain towards Nyquist; q is ignored. Cut inverts boost exactly. */
class HighShelfCoefficientConverter final : public IBiquadCoefficientConverter
{
public:
    BiquadCoefficients convert (float normalisedFrequency, float gainDb, float q) const override;
};

/** Low shelf reaching the gain towards DC; q is ignored. Cut inverts boost exactly. */
class LowShelfCoefficientConverter final : public IBiquadCoefficientConverter
{
public:
    BiquadCoefficients convert (float normalisedFrequency, float gainDb, float q) const override;
};
} // namespace fenvox::kdsp

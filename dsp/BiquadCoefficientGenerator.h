#pragma once

#include "dsp/BiquadCoefficientConverter.h"
#include "dsp/BiquadCoefficients.h"
#include "dsp/IFactory.h"

#include <memory>

namespace fenvox::kdsp
{
/** Holds one filter's settings in Hz and dB and designs its coefficients on request. */
class IBiquadCoefficientGenerator
{
public:
    virtual ~IBiquadCoefficientGenerator() = default;
    virtual void setFrequency (float hz) = 0;
    virtual void setGain (float db) = 0;
    virtual void setQ (float q) = 0;
    virtual BiquadCoefficients getCoefficients() const = 0;
};

class BiquadCoefficientGenerator final : public IBiquadCoefficientGenerator
{
public:
    /** The design's converter comes from the factory. An unknown type throws std::out_of_range
        "BiquadCoefficientGenerator: no such filter type". */
    BiquadCoefficientGenerator (
        FilterType type, double sampleRate, float frequency, float gainDb, float q, const IFactory& factory);

    /** The setters only store; nothing is computed until getCoefficients. */
    void setFrequency (float hz) noexcept override;
    void setGain (float db) noexcept override;
    void setQ (float q) noexcept override;

    /** Designs at frequency / sample rate clamped to [0, 0.458] with q at least 0.0001; NaN
        settings pass through unchanged. */
    BiquadCoefficients getCoefficients() const override;

private:
    std::unique_ptr<IBiquadCoefficientConverter> converter;
    float sampleRate;
    float frequency;
    float gainDb;
    float q;
};
} // namespace fenvox::kdsp

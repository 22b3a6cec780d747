#pragma once

#include "dsp/ComplexBuffer.h"
#include "dsp/ComplexBufferSet.h"
#include "dsp/StereoRmsSpectrum.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fenvox::kdsp
{
class IFactory;

/** Gives every bin a real gain from its own stereo RMS level and applies it to a set of spectra. */
class IClarityCore
{
public:
    virtual ~IClarityCore() = default;

    /** Multiplies every spectrum of the set, in place, by the per-bin gain rms^-clarity. */
    virtual void process (ComplexBufferSet& spectra) = 0;
    /** The exponent the next process uses; 0 leaves every spectrum unchanged. */
    virtual void setClarity (float value) = 0;
};

/** With clarity c > 0 quiet bins are raised and loud bins lowered (RMS 1 keeps gain 1), never by
    more than +25 dB; silent bins get that maximum. All buffers are made at construction, so
    process allocates nothing. A set that the RMS measurement cannot use (fewer than two spectra,
    or spectra longer than the bin count) is left unchanged. */
class ClarityCore final : public IClarityCore
{
public:
    /** The factory supplies the RMS measurement of binCount bins. */
    ClarityCore (std::uint64_t binCount, const IFactory& factory);

    void process (ComplexBufferSet& spectra) override;
    void setClarity (float value) override;

private:
    float clarity = 0.0f;
    std::uint64_t binCount;
    float maximumGain;
    std::vector<float> rmsPerBin;
    std::unique_ptr<IStereoRmsSpectrum> rmsSpectrum;
    ComplexBuffer gain;
};
} // namespace fenvox::kdsp

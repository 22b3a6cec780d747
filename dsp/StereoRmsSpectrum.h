#pragma once

#include "dsp/ComplexBufferSet.h"

#include <cstdint>
#include <vector>

namespace fenvox::kdsp
{
/** Reduces a stereo pair of spectra to one RMS magnitude per bin. */
class IStereoRmsSpectrum
{
public:
    virtual ~IStereoRmsSpectrum() = default;

    /** out[i] = sqrt ((|spectrum 0[i]|^2 + |spectrum 1[i]|^2) / 2) for every bin of spectrum 0.
        out holds at least the bin count the object was made for. */
    virtual void compute (const ComplexBufferSet& spectra, float* out) = 0;
};

/** Owns its two power buffers, so compute allocates nothing.

    A set with fewer than two spectra, or with spectra longer than the bin count, has no stereo
    pair that fits the buffers: compute then leaves out untouched. */
class StereoRmsSpectrum final : public IStereoRmsSpectrum
{
public:
    explicit StereoRmsSpectrum (std::uint64_t binCount);

    void compute (const ComplexBufferSet& spectra, float* out) override;

    /** Whether compute can measure this set: two spectra at least, none longer than binCount. */
    static bool fits (const ComplexBufferSet& spectra, std::uint64_t binCount) noexcept;

private:
    std::vector<float> power0;
    std::vector<float> power1;
};
} // namespace fenvox::kdsp

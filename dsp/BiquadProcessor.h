#pragma once

#include "dsp/BiquadCoefficients.h"
#include "dsp/IChannelProcessor.h"

namespace fenvox::kdsp
{
/** Filters one channel in place with the coefficients it was last given. */
class IBiquadProcessor : public IChannelProcessor
{
public:
    /** Replaces the coefficients and keeps the filter state, so a retuned filter continues without
        the click of a reset. */
    virtual void setCoefficients (const BiquadCoefficients& coefficients) = 0;
};

/** Transposed direct form II; its state is zero at construction and never cleared. */
class BiquadProcessor final : public IBiquadProcessor
{
public:
    explicit BiquadProcessor (const BiquadCoefficients& coefficients) noexcept;

    void process (kutil::ChannelView block) noexcept override;
    void setCoefficients (const BiquadCoefficients& coefficients) noexcept override;

private:
    float b0, b1, b2, a1, a2;
    float z1 = 0.0f;
    float z2 = 0.0f;
};
} // namespace fenvox::kdsp

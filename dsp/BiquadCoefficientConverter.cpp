#include "dsp/BiquadCoefficientConverter.h"

#include <cmath>

namespace fenvox::kdsp
{
namespace
{
    constexpr float pi = 3.1415927f;

    float prewarp (float normalisedFrequency) noexcept
    {
        return std::tan (pi * normalisedFrequency);
    }

    float linearGain (float gainDb) noexcept
    {
        return std::pow (10.0f, std::fabs (gainDb) / 20.0f);
    }

    // The shared denominator of the low-pass, high-pass and band-pass designs.
    struct SecondOrderPoles
    {
        float kOverQ, kSquared, n, a1, a2;
    };

    SecondOrderPoles secondOrderPoles (float normalisedFrequency, float q) noexcept
    {
        const float k = prewarp (normalisedFrequency);
        const float kOverQ = k / q;
        const float kSquared = k * k;
        const float n = 1.0f / (kOverQ + 1.0f + kSquared);
        return { kOverQ, kSquared, n, 2.0f * (kSquared - 1.0f) * n, (1.0f - kOverQ + kSquared) * n };
    }
} // namespace

BiquadCoefficients PeakCoefficientConverter::convert (float normalisedFrequency, float gainDb, float q) const
{
    const float k = prewarp (normalisedFrequency);
    const float kSquared = k * k;
    const float v = linearGain (gainDb);
    const float s = (1.0f / q) * k;
    const float sV = (v / q) * k;

    // A cut is the boost with numerator and denominator exchanged.
    const float zeros = gainDb >= 0.0f ? sV : s;
    const float poles = gainDb >= 0.0f ? s : sV;
    const float n = 1.0f / (poles + 1.0f + kSquared);
    const float b1 = 2.0f * (kSquared - 1.0f) * n;
    return { (zeros + 1.0f + kSquared) * n, b1, (1.0f - zeros + kSquared) * n, b1, (1.0f - poles + kSquared) * n };
}

BiquadCoefficients HighpassCoefficientConverter::convert (float normalisedFrequency, float, float q) const
{
    const auto p = secondOrderPoles (normalisedFrequency, q);
    return { p.n, -2.0f * p.n, p.n, p.a1, p.a2 };
}

BiquadCoefficients LowpassCoefficientConverter::convert (float normalisedFrequency, float, float q) const
{
    const auto p = secondOrderPoles (normalisedFrequency, q);
    const float b0 = p.kSquared * p.n;
    return { b0, 2.0f * b0, b0, p.a1, p.a2 };
}

BiquadCoefficients BandpassCoefficientConverter::convert (float normalisedFrequency, float, float q) const
{
    const auto p = secondOrderPoles (normalisedFrequency, q);
    return { p.kOverQ * p.n, 0.0f, -p.kOverQ * p.n, p.a1, p.a2 };
}

namespace
{
    // The three coefficients of one side (numerator or denominator) of a shelf, before scaling by n.
    struct ShelfSide
    {
        float c0, c1, c2;
    };

    // The side with unity gain, shared by both shelves.
    ShelfSide unityShelfSide (float k, float kSquared) noexcept
    {
        const float r = static_cast<float> (std::sqrt (2.0));
        return { r * k + 1.0f + kSquared, 2.0f * (kSquared - 1.0f), 1.0f - r * k + kSquared };
    }

    // The side of a high shelf that reaches V at Nyquist.

    ShelfSide highShelfGain (float k, float kSquared, float v) noexcept
    {
        const float rV = std::sqrt (v + v);
        return { rV * k + v + kSquared, 2.0f * (kSquared - v), v - rV * k + kSquared };
    }

    // The side of a low shelf that reaches V at DC.
    ShelfSide lowShelfGain (float k, float kSquared, float v) noexcept
    {
        const float rV = std::sqrt (v + v);
        return { rV * k + 1.0f + v * kSquared, 2.0f * (v * kSquared - 1.0f), 1.0f - rV * k + v * kSquared };
    }

    BiquadCoefficients normalise (const ShelfSide& zeros, const ShelfSide& poles) noexcept
    {
        const float n = 1.0f / poles.c0;
        return { zeros.c0 * n, zeros.c1 * n, zeros.c2 * n, poles.c1 * n, poles.c2 * n };
    }

    // A boost puts the gain side in the numerator; a cut exchanges the sides, so it inverts the boost.
    template <typename GainSide>
    BiquadCoefficients shelf (float normalisedFrequency, float gainDb, GainSide gainSide) noexcept
    {
        const float k = prewarp (normalisedFrequency);
        const float kSquared = k * k;
        const auto unity = unityShelfSide (k, kSquared);
        const auto gain = gainSide (k, kSquared, linearGain (gainDb));
        return gainDb >= 0.0f ? normalise (gain, unity) : normalise (unity, gain);
    }
} // namespace

BiquadCoefficients HighShelfCoefficientConverter::convert (float normalisedFrequency, float gainDb, float) const
{
    return shelf (normalisedFrequency, gainDb, highShelfGain);
}

BiquadCoefficients LowShelfCoefficientConverter::convert (float normalisedFrequency, float gainDb, float) const
{
    return shelf (normalisedFrequency, gainDb, lowShelfGain);
}
} // namespace fenvox::kdsp

#pragma once

namespace fenvox::kdsp
{
/** Coefficients of (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2); a0 is 1 and not stored. */
struct BiquadCoefficients
{
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
};

enum class FilterType : int
{
    peak = 0,
    highpass = 1,
    lowpass = 2,
    bandpass = 3,
    highShelf = 4,
    lowShelf = 5,
};
} // namespace fenvox::kdsp

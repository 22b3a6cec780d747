#pragma once

namespace fenvox::irsynth
{
/** A second-order Butterworth section in double precision (the cookbook design, exact at its
    corner frequency); two in a row make a 24 dB/octave band edge. */
class Biquad
{
public:
    static Biquad lowpass (double hz, double rate) { return make (hz, rate, false); }
    static Biquad highpass (double hz, double rate) { return make (hz, rate, true); }

    double process (double x) noexcept
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

private:
    static Biquad make (double hz, double rate, bool high);

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
};
} // namespace fenvox::irsynth

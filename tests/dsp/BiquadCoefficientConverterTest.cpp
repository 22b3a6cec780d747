/*
 * Checks the six filter designs from several sides: their magnitude at chosen points, a real
 * signal run through the processor, a closed-form reference and the symmetry of boost and cut.
 * design() is the common entry; it picks the converter for a filter type and hands it a frequency
 * normalised to the 48 kHz rate. The coefficients then go to analyticMagnitude(), which evaluates
 * the transfer function, to measuredMagnitude(), which filters a sine, or straight into a
 * BiquadProcessor. The measured test takes the analytic value as its reference, so it relies on
 * that formula being right.
 */
#include "dsp/BiquadCoefficientConverter.h"
#include "dsp/BiquadProcessor.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

using namespace fenvox::kdsp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double pi = 3.14159265358979323846;

// Hands the caller a fresh converter to own. A value outside the six cases ends in null, and
// design() dereferences the result, so callers must pass one of the listed types.
std::unique_ptr<IBiquadCoefficientConverter> converterFor (FilterType type)
{
    switch (type)
    {
        case FilterType::peak: return std::make_unique<PeakCoefficientConverter>();
        case FilterType::highpass: return std::make_unique<HighpassCoefficientConverter>();
        case FilterType::lowpass: return std::make_unique<LowpassCoefficientConverter>();
        case FilterType::bandpass: return std::make_unique<BandpassCoefficientConverter>();
        case FilterType::highShelf: return std::make_unique<HighShelfCoefficientConverter>();
        case FilterType::lowShelf: return std::make_unique<LowShelfCoefficientConverter>();
    }
    return nullptr;
}

// The converters take the frequency as a fraction of the sample rate: 1000 Hz becomes 1000 / 48000
// = 0.0208. The division runs in double and is rounded to float once.
BiquadCoefficients design (FilterType type, double hz, float gainDb, float q)
{
    return converterFor (type)->convert (static_cast<float> (hz / sampleRate), gainDb, q);
}

// |H(e^jw)| of the coefficients, evaluated in double precision.
double analyticMagnitude (const BiquadCoefficients& c, double hz)
{
    // This is z^-1 on the unit circle: 1 at 0 Hz and practically -1 at 24 kHz, so the formula also
    // works at both ends of the spectrum, where no sine could be measured.
    const std::complex<double> z1 = std::polar (1.0, -2.0 * pi * hz / sampleRate);
    const auto z2 = z1 * z1;
    // The leading 1.0 in the denominator stands for a0, which the coefficients do not carry
    // because they are normalised to it.
    return std::abs ((double (c.b0) + double (c.b1) * z1 + double (c.b2) * z2)
                     / (1.0 + double (c.a1) * z1 + double (c.a2) * z2));
}

// The steady-state amplitude of a unit sine (a whole number of Hz, so 1 s holds whole periods)
// after running it through a processor with the coefficients.
double measuredMagnitude (const BiquadCoefficients& c, double hz)
{
    // The first 9600 samples, 0.2 s, let the filter's transient fade; the 48000 after them are the
    // 1 s window that is measured.
    const std::size_t settle = 9600, length = 48000;
    std::vector<float> signal (settle + length);
    for (std::size_t n = 0; n < signal.size(); ++n)
        signal[n] = static_cast<float> (std::sin (2.0 * pi * hz * double (n) / sampleRate));
    BiquadProcessor processor (c);
    processor.process ({ signal.data(), signal.size() });
    // Correlates the output with a complex exponential at the test frequency. A sine of amplitude
    // A sums to a magnitude of A * length / 2 whatever its phase, hence the factor 2 / length
    // below; the part at twice the frequency cancels over whole periods.
    std::complex<double> sum;
    for (std::size_t n = settle; n < signal.size(); ++n)
        sum += double (signal[n]) * std::polar (1.0, -2.0 * pi * hz * double (n) / sampleRate);
    return 2.0 * std::abs (sum) / double (length);
}

double toDb (double magnitude)
{
    return 20.0 * std::log10 (magnitude);
}

// Indexed by the enumerator's value, so the strings must stay in the order of FilterType. A new
// type needs an entry here and a case in converterFor().
const char* name (FilterType type)
{
    static const char* const names[] = { "peak", "highpass", "lowpass", "bandpass", "highShelf", "lowShelf" };
    return names[static_cast<int> (type)];
}

constexpr double nyquist = sampleRate / 2.0;
} // namespace

TEST (BiquadCoefficientConverter, ReachesTheIntendedResponse)
{
    struct Point
    {
        double hz;
        double db;
        double toleranceDb;
    };
    struct Case
    {
        FilterType type;
        double f0;
        float gainDb;
        float q;
        std::vector<Point> points;
    };
    // At the corner frequency the low-pass and high-pass magnitude equals q, so q = 0.7071 puts
    // that point at about -3.01 dB.
    const double qDb = toDb (0.70710677);
    // Stop-band points use a wide tolerance as a bound on the attenuation: -120 with 100 accepts
    // -220 to -20 dB, so at least 20 dB is required, and the band-pass rows, -80 with 50, require
    // at least 30 dB.
    const Case cases[] = {
        { FilterType::peak, 1000, 6.0f, 1.0f, { { 1000, 6.0, 0.001 }, { 10, 0.0, 0.01 }, { 20000, 0.0, 0.05 } } },
        { FilterType::peak, 1000, -6.0f, 1.0f, { { 1000, -6.0, 0.001 }, { 10, 0.0, 0.01 } } },
        { FilterType::peak, 8000, 12.0f, 4.0f, { { 8000, 12.0, 0.001 }, { 100, 0.0, 0.01 } } },
        { FilterType::lowShelf, 200, 9.0f, 1.0f, { { 0, 9.0, 0.001 }, { 1, 9.0, 0.01 }, { 20000, 0.0, 0.01 } } },
        { FilterType::lowShelf, 200, -9.0f, 1.0f, { { 0, -9.0, 0.001 }, { 20000, 0.0, 0.01 } } },
        { FilterType::highShelf, 5000, 12.0f, 1.0f, { { nyquist, 12.0, 0.001 }, { 20, 0.0, 0.01 } } },
        { FilterType::highShelf, 5000, -12.0f, 1.0f, { { nyquist, -12.0, 0.001 }, { 20, 0.0, 0.01 } } },
        { FilterType::lowpass,
          1000,
          0.0f,
          0.70710677f,
          { { 0, 0.0, 0.001 }, { 1000, qDb, 0.001 }, { 20000, -120.0, 100.0 } } },
        { FilterType::highpass,
          1000,
          0.0f,
          0.70710677f,
          { { nyquist, 0.0, 0.001 }, { 1000, qDb, 0.001 }, { 10, -120.0, 100.0 } } },
        { FilterType::bandpass,
          1000,
          0.0f,
          2.0f,
          { { 1000, 0.0, 0.001 }, { 10, -80.0, 50.0 }, { 23000, -80.0, 50.0 } } },
    };
    for (const auto& c : cases)
    {
        const auto coefficients = design (c.type, c.f0, c.gainDb, c.q);
        for (const auto& p : c.points)
            EXPECT_NEAR (toDb (analyticMagnitude (coefficients, p.hz)), p.db, p.toleranceDb)
                << name (c.type) << " " << c.gainDb << " dB at " << c.f0 << " Hz, evaluated at " << p.hz << " Hz";
    }
}

TEST (BiquadCoefficientConverter, ProcessorFollowsTheAnalyticResponse)
{
    struct Case
    {
        FilterType type;
        double f0;
        float gainDb;
        float q;
    };
    const Case cases[] = {
        { FilterType::peak, 1000, 6.0f, 1.0f },      { FilterType::peak, 3000, -9.0f, 0.5f },
        { FilterType::lowShelf, 250, 6.0f, 1.0f },   { FilterType::lowShelf, 250, -6.0f, 1.0f },
        { FilterType::highShelf, 4000, 6.0f, 1.0f }, { FilterType::highShelf, 4000, -6.0f, 1.0f },
        { FilterType::lowpass, 2000, 0.0f, 0.77f },  { FilterType::highpass, 2000, 0.0f, 0.77f },
        { FilterType::bandpass, 2000, 0.0f, 1.5f },
    };
    for (const auto& c : cases)
    {
        const auto coefficients = design (c.type, c.f0, c.gainDb, c.q);
        // Whole numbers of Hz, as measuredMagnitude() needs for its window to hold complete
        // periods.
        for (double hz : { 100.0, 1000.0, 2000.0, 3000.0, 10000.0 })
        {
            const double expected = analyticMagnitude (coefficients, hz);
            // The absolute part keeps the tolerance above float noise where the filter lets little
            // through: an expected 1.0 allows 0.0012, an expected 0.001 still allows 0.000201.
            EXPECT_NEAR (measuredMagnitude (coefficients, hz), expected, 2e-4 + 1e-3 * expected)
                << name (c.type) << " " << c.gainDb << " dB at " << c.f0 << " Hz, measured at " << hz << " Hz";
        }
    }
}

TEST (BiquadCoefficientConverter, ZeroGainDesignsPassTheSignalUnchanged)
{
    for (auto type : { FilterType::peak, FilterType::highShelf, FilterType::lowShelf })
        for (double hz : { 20.0, 1000.0, 21984.0 })
            for (float q : { 0.1f, 0.7071f, 10.0f })
            {
                // At 0 dB the numerator must equal the denominator, which makes H(z) = 1 for any
                // frequency and q. The b and a pairs are compared exactly, while b0 may be a few
                // float steps away from 1.
                const auto c = design (type, hz, 0.0f, q);
                EXPECT_FLOAT_EQ (c.b0, 1.0f) << name (type) << " " << hz;
                EXPECT_EQ (c.b1, c.a1) << name (type) << " " << hz;
                EXPECT_EQ (c.b2, c.a2) << name (type) << " " << hz;
            }
}

TEST (BiquadCoefficientConverter, SecondOrderDesignsMatchTheirClosedForms)
{
    // Low-pass at 20 kHz of 48 kHz (f = 0.41667), q 0.77, against a double-precision evaluation.
    const double k = std::tan (pi * 20000.0 / 48000.0);
    const double q = 0.77;
    // With k = tan (75 degrees) = 3.732, k / q is 4.847 and k * k is 13.928, so n = 1 / 19.775 =
    // 0.05057. The low-pass should then have b0 = 0.7043, a1 = 1.3075 and a2 = 0.5098.
    const double n = 1.0 / (k / q + 1.0 + k * k);
    const auto lowpass = design (FilterType::lowpass, 20000, 0.0f, 0.77f);
    EXPECT_NEAR (lowpass.b0, k * k * n, 1e-5 * k * k * n);
    // The low-pass numerator is b0 times (1, 2, 1), and doubling a float does not round, so an
    // exact comparison holds.
    EXPECT_EQ (lowpass.b1, 2.0f * lowpass.b0);
    EXPECT_EQ (lowpass.b2, lowpass.b0);
    EXPECT_NEAR (lowpass.a1, 2.0 * (k * k - 1.0) * n, 1e-5);
    EXPECT_NEAR (lowpass.a2, (1.0 - k / q + k * k) * n, 1e-5);

    // The same frequency and q give the same poles, so the feedback coefficients are compared
    // exactly with the low-pass ones. Just the numerators differ: (1, -2, 1) here, and (1, 0, -1)
    // for the band-pass.
    const auto highpass = design (FilterType::highpass, 20000, 0.0f, 0.77f);
    EXPECT_NEAR (highpass.b0, n, 1e-6);
    EXPECT_EQ (highpass.b1, -2.0f * highpass.b0);
    EXPECT_EQ (highpass.a1, lowpass.a1);
    EXPECT_EQ (highpass.a2, lowpass.a2);

    const auto bandpass = design (FilterType::bandpass, 20000, 0.0f, 0.77f);
    EXPECT_NEAR (bandpass.b0, k / q * n, 1e-6);
    EXPECT_EQ (bandpass.b1, 0.0f);
    EXPECT_EQ (bandpass.b2, -bandpass.b0);
    EXPECT_EQ (bandpass.a2, lowpass.a2);
}

TEST (BiquadCoefficientConverter, CutExactlyInvertsBoost)
{
    std::vector<float> input (4096);
    std::uint32_t seed = 12345;
    for (auto& x : input)
    {
        // The fixed seed repeats the same noise on each run, and the unsigned product wraps by
        // definition. The upper 24 bits fit a float exactly and map 0..16777215 to the range from
        // -1 to just below 1.
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
    }

    for (auto type : { FilterType::peak, FilterType::highShelf, FilterType::lowShelf })
        for (float gainDb : { 3.0f, 12.0f, 24.0f })
        {
            // A cut has the zeros and poles of the equal boost swapped, so the two in series
            // cancel. Both processors are new for each gain and start from silence; leftover state
            // would show up as an error.
            BiquadProcessor boost (design (type, 1500, gainDb, 0.8f));
            BiquadProcessor cut (design (type, 1500, -gainDb, 0.8f));
            auto signal = input;
            boost.process ({ signal.data(), signal.size() });
            cut.process ({ signal.data(), signal.size() });
            double worst = 0.0;
            for (std::size_t i = 0; i < signal.size(); ++i)
                worst = std::max (worst, std::abs (double (signal[i]) - double (input[i])));
            // 2e-5 is about -94 dB of full scale, which leaves room for the rounding of two float
            // filters in series.
            EXPECT_LT (worst, 2e-5) << name (type) << " " << gainDb << " dB";
        }
}

TEST (BiquadCoefficientConverter, IsRealtimeSafe)
{
    for (auto type : { FilterType::peak, FilterType::highpass, FilterType::lowpass, FilterType::bandpass,
                       FilterType::highShelf, FilterType::lowShelf })
    {
        // Built outside the checked expression, since make_unique allocates and the claim concerns
        // convert() alone.
        const auto converter = converterFor (type);
        BiquadCoefficients c;
        EXPECT_REALTIME_SAFE (c = converter->convert (0.02f, -3.0f, 0.7f));
        EXPECT_TRUE (std::isfinite (c.b0)) << name (type);
    }
}

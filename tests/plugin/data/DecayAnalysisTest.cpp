/*
 * Checks the decay measure against signals whose answer is known beforehand. Noise with a set
 * reverb time must measure within 2 percent of it, silence and inputs of at most one sample must
 * give exactly 0, and a three-sample decay curve is compared with values worked out by hand.
 */
#include "tools/irsynth/DecayAnalysis.h"

#include "tools/irsynth/Pcg32.h"

#include <gtest/gtest.h>

#include <cmath>

using fenvox::irsynth::measureT30Ms;

namespace
{
/** White noise whose level falls by 60 dB in rt60Ms. */
std::vector<float> decayingNoise (double rt60Ms, double lengthMs, double rate, std::uint64_t seed)
{
    fenvox::irsynth::Pcg32 random (seed, 0);
    std::vector<float> samples (static_cast<std::size_t> (lengthMs * rate / 1000.0));
    // At i / rate = rt60Ms / 1000 the exponent is -3, an amplitude factor of 0.001 or -60 dB.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float> (
            random.bipolar() * std::pow (10.0, -3.0 * (static_cast<double> (i) / rate) / (rt60Ms / 1000.0)));
    return samples;
}
} // namespace

// The demo set's reverb times are checked with this measure, so it is checked against decays whose
// reverb time is known.
TEST (DecayAnalysis, T30OfAnExponentialDecayIsItsReverbTime)
{
    struct Case
    {
        double rt60Ms, lengthMs, rate;
    };
    // Each length exceeds its reverb time, so the noise falls past -60 dB before the samples end.
    const Case cases[] = { { 250.0, 300.0, 44100.0 }, { 1000.0, 1200.0, 48000.0 }, { 4000.0, 4600.0, 96000.0 } };
    for (const auto& c : cases)
        for (std::uint64_t seed : { 1u, 2u })
        {
            SCOPED_TRACE (c.rt60Ms);
            EXPECT_NEAR (measureT30Ms (decayingNoise (c.rt60Ms, c.lengthMs, c.rate, seed), c.rate), c.rt60Ms,
                         0.02 * c.rt60Ms);
        }
}

TEST (DecayAnalysis, SilenceAndSingleSamplesMeasureZero)
{
    EXPECT_EQ (measureT30Ms (std::vector<float> (4800, 0.0f), 48000.0), 0.0);
    EXPECT_EQ (measureT30Ms (std::vector<float>(), 48000.0), 0.0);
    EXPECT_EQ (measureT30Ms (std::vector<float> { 1.0f }, 48000.0), 0.0);
}

TEST (DecayAnalysis, EnergyDecayCurveStartsAtZeroDbAndFalls)
{
    const auto curve = fenvox::irsynth::energyDecayCurveDb (std::vector<float> { 1.0f, 1.0f, 0.0f }.data(), 3);
    ASSERT_EQ (curve.size(), 3u);
    EXPECT_DOUBLE_EQ (curve[0], 0.0);
    // The energy left from each sample on is 2, 1 and 0, so relative to the total the curve reads
    // 0 dB, 10 * log10 (1/2) = -3.0103 dB and minus infinity.
    EXPECT_NEAR (curve[1], -3.0103, 1e-4);
    EXPECT_TRUE (std::isinf (curve[2]) && curve[2] < 0.0);
}

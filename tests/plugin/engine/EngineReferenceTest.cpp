/*
 * Compares the engine with a plain double precision model of its signal chain. The same noise goes
 * through the engine and through direct convolutions of a kept copy of the responses; the model
 * then adds the late onset, width, early/late mix, wet filter and dry/wet mix in that order. The
 * engine's output is read one block later than the model's, and the comparison starts only when
 * the ramps are over. A change to a gain, a routing or the order of the chain has to be made in
 * both places.
 */
#include "plugin/engine/Engine.h"

#include "dsp/BiquadCoefficientGenerator.h"
#include "dsp/DecayProcessor.h"
#include "dsp/MakeFunctions.h"
#include "tests/plugin/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace fenvox::reverb::engine;
using fenvox::reverb::ReverbIrData;

namespace
{
constexpr double rate = 48000.0;
constexpr std::uint64_t n = 256;
constexpr std::size_t length = 19200;
constexpr std::size_t lateOnsetSamples = 480; // the file's 10 ms
constexpr float halfPi = 1.5707964f;

// The seed makes the noise repeatable. The time constant is in samples: with 300 the envelope is
// down to 1/e at sample 300 and to about 0.036 at the end of a 1000 sample response.
std::vector<float> decayingNoise (std::size_t size, std::uint32_t seed, double timeConstant)
{
    auto v = nello::test::noise (size, seed, 1.0f);
    for (std::size_t i = 0; i < size; ++i)
        v[i] = static_cast<float> (v[i] * std::exp (-static_cast<double> (i) / timeConstant));
    return v;
}

// Direct convolution, cut to the length of x. The k <= t bound treats input before the start as
// silence and keeps the unsigned index t - k from wrapping. The cost is the product of both
// lengths, about 57 million steps for a 3000 sample late response.
std::vector<double> convolve (const std::vector<float>& x, const std::vector<float>& h)
{
    std::vector<double> y (x.size(), 0.0);
    for (std::size_t t = 0; t < x.size(); ++t)
    {
        double sum = 0.0;
        for (std::size_t k = 0; k < h.size() && k <= t; ++k)
            sum += static_cast<double> (h[k]) * x[t - k];
        y[t] = sum;
    }
    return y;
}

std::vector<double> lowpass (const std::vector<double>& x)
{
    // The factory hands out a raw pointer, which the unique_ptr owns from here on.
    std::unique_ptr<fenvox::kdsp::IBiquadCoefficientGenerator> generator (
        fenvox::kdsp::makeBiquadCoefficientGenerator (2, rate, 20000.0f, -20.0f, 0.77f));
    const auto c = generator->getCoefficients();
    std::vector<double> y (x.size());
    double z1 = 0.0, z2 = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        // Transposed direct form II with a leading denominator coefficient of 1. z1 has to be
        // updated before z2, because it needs the z2 of the previous sample.
        const double out = c.b0 * x[i] + z1;
        z1 = c.b1 * x[i] + z2 - c.a1 * out;
        z2 = c.b2 * x[i] - c.a2 * out;
        y[i] = out;
    }
    return y;
}
} // namespace

TEST (EngineReference, NeutralSettingsReproduceTheChainInDoublePrecision)
{
    ReverbIrData data;
    // In first the index 0 response leads from the left input to the left output and index 1 to
    // the right output; second does the same for the right input. Each has its own seed, so
    // swapped paths would show as an error.
    data.first = { decayingNoise (1000, 11, 300.0), decayingNoise (1000, 12, 300.0) };
    data.second = { decayingNoise (1000, 13, 300.0), decayingNoise (1000, 14, 300.0) };
    data.third = { decayingNoise (3000, 15, 900.0), decayingNoise (3000, 16, 900.0) };
    data.rt60Ms = 500.0f;
    data.delayMs = 10.0f;
    // The engine takes the data by move, so the model needs its own copy made beforehand.
    const ReverbIrData kept = data;

    Engine engine (rate, n, std::move (data));
    // These values make the model simple: fully wet, early and late at equal shares, a width that
    // leaves the sides as they are, a -60 dB decay total and no pre-delay.
    engine.setDryWet (100.0f);
    engine.setEarlyLate (50.0f);
    engine.setStereoWidth (0.0f);
    engine.setDecay (100.0f);
    engine.setSize (100.0f);
    engine.setDistance (0.0f);
    engine.setPreDelay (0.0f);

    const nello::test::Stereo input { nello::test::noise (length, 21), nello::test::noise (length, 22) };
    const auto out = nello::test::run (engine, input, n);

    // The late responses carry the engine's -60 dB fade once it has been applied (after 50 ms).
    auto shaped = kept.third;
    for (auto& response : shaped)
        fenvox::kdsp::DecayProcessor (-60.0f).process ({ response.data(), response.size() });

    std::vector<float> crossLeft (length), crossRight (length);
    // The late part is fed with a 65/35 mix of both inputs, applied before the convolution. The
    // early part gets the plain inputs.
    for (std::size_t t = 0; t < length; ++t)
    {
        crossLeft[t] = static_cast<float> (0.65 * input.left[t] + 0.35 * input.right[t]);
        crossRight[t] = static_cast<float> (0.35 * input.left[t] + 0.65 * input.right[t]);
    }
    // At 50 % the angle is a quarter of pi, where cosine and sine are both 0.7071, so one share
    // serves the early and the late part.
    const double share = std::cos (0.5 * M_PI / 2.0);
    const double w = 0.5;
    const auto lateL = convolve (crossLeft, shaped[0]);
    const auto lateR = convolve (crossRight, shaped[1]);
    const auto earlyL = convolve (input.left, kept.first[0]);
    const auto crossL = convolve (input.right, kept.second[0]);
    const auto earlyR = convolve (input.right, kept.second[1]);
    const auto crossR = convolve (input.left, kept.first[1]);

    std::vector<double> wetL (length), wetR (length);
    for (std::size_t t = 0; t < length; ++t)
    {
        double late[2] = { 0.0, 0.0 };
        // Before the onset there is no late signal, and t - lateOnsetSamples would wrap below
        // zero.
        if (t >= lateOnsetSamples)
        {
            const auto l = share * lateL[t - lateOnsetSamples];
            const auto r = share * lateR[t - lateOnsetSamples];
            // With w = 0.5 the factors are 1 and 0, so each side keeps its own signal.
            late[0] = (0.5 + w) * l + (0.5 - w) * r;
            late[1] = (0.5 - w) * l + (0.5 + w) * r;
        }
        wetL[t] = share * (earlyL[t] + crossL[t]) + late[0];
        wetR[t] = share * (earlyR[t] + crossR[t]) + late[1];
    }
    wetL = lowpass (wetL);
    wetR = lowpass (wetR);

    // halfPi is a float, so the cosine is about -4e-8 and not exactly 0; that is far below the
    // tolerance at the end.
    const double dryShare = std::cos (halfPi);
    const double wetShare = std::sin (halfPi);
    double error = 0.0, energy = 0.0;
    // From 0.1 s on every ramp and glide has settled and the shaped late responses are in use.
    for (std::size_t t = 4800; t + n < length; ++t)
    {
        const double refL = dryShare * input.left[t] + wetShare * wetL[t];
        const double refR = dryShare * input.right[t] + wetShare * wetR[t];
        error += std::pow (out.left[t + n] - refL, 2) + std::pow (out.right[t + n] - refR, 2);
        energy += refL * refL + refR * refR;
    }
    // The next line divides by the energy, so a nearly silent model must stop the test first.
    ASSERT_GT (energy, 1.0);
    // The root of the energy ratio is a relative RMS error; 1e-4 means 80 dB below the signal.
    EXPECT_LT (std::sqrt (error / energy), 1e-4);
}

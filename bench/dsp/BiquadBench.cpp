/*
 * Times the filter, filter design, decay, ramp, delay and crossfade code on repeatable noise. Each
 * benchmark builds its buffers and processors ahead of the timed loop, so allocation and setup are
 * not counted, and those that process audio report their rate in samples. The last one chains its
 * parts: two ramps fill the control and delay buffers that the delay line and the crossfader then
 * read.
 */
#include "dsp/BiquadCoefficientConverter.h"
#include "dsp/BiquadProcessor.h"
#include "dsp/DecayProcessor.h"
#include "dsp/EqualPowerCrossfader.h"
#include "dsp/ModulatedDelayLine.h"
#include "dsp/RampGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace fenvox::kdsp;

namespace
{
std::vector<float> noise (std::size_t count)
{
    std::vector<float> samples (count);
    std::uint32_t seed = 1;
    for (auto& x : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed give 0 to 16777215; divided by 8388608 and lowered by 1,
        // that is at least -1 and just below 1.
        x = static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
    }
    return samples;
}

void biquadProcess (benchmark::State& state)
{
    const auto count = static_cast<std::size_t> (state.range (0));
    auto block = noise (count);
    BiquadProcessor processor (PeakCoefficientConverter().convert (1000.0f / 48000.0f, 6.0f, 0.7f));
    for (auto _ : state)
    {
        processor.process ({ block.data(), block.size() });
        benchmark::DoNotOptimize (block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (static_cast<std::int64_t> (state.iterations()) * state.range (0));
}
BENCHMARK (biquadProcess)->Arg (64)->Arg (512)->Arg (4096);

void biquadDesign (benchmark::State& state)
{
    const HighShelfCoefficientConverter converter;
    float f = 0.01f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (converter.convert (f, -6.0f, 0.7f));
        // Sweeping the normalised frequency from 0.01 to about 0.4 gives each design a different
        // input from the one before, so the result cannot be computed once outside the loop.
        f = f < 0.4f ? f + 0.001f : 0.01f;
    }
}
BENCHMARK (biquadDesign);

// Shaping a 2 s late impulse response at 48 kHz, as a decay change does on the audio thread.
void decayProcess (benchmark::State& state)
{
    auto response = noise (96000);
    DecayProcessor decay (-60.0f);
    for (auto _ : state)
    {
        decay.process ({ response.data(), response.size() });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (static_cast<std::int64_t> (state.iterations()) * 96000);
}
BENCHMARK (decayProcess);

void rampCrossfadeAndDelay (benchmark::State& state)
{
    auto a = noise (512), b = noise (512);
    std::vector<float> control (512), delays (512);
    RampGenerator controlRamp (10, -1.0f, 48000.0), delayRamp (50, 0.0f, 48000.0);
    ModulatedDelayLine line (26400);
    float target = 1.0f;
    for (auto _ : state)
    {
        controlRamp.setTarget (target);
        delayRamp.setTarget (target > 0.0f ? 6240.0f : 100.0f);
        // Flipping the sign gives both ramps a new target on each pass, so they do not settle and
        // turn into constant fills. The delay target alternates between 6240 and 100 samples.
        target = -target;
        controlRamp.process ({ control.data(), control.size() });
        delayRamp.process ({ delays.data(), delays.size() });
        line.process ({ a.data(), a.size() }, { delays.data(), delays.size() });
        EqualPowerCrossfader::process ({ a.data(), a.size() }, { b.data(), b.size() },
                                       { control.data(), control.size() });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (static_cast<std::int64_t> (state.iterations()) * 512);
}
BENCHMARK (rampCrossfadeAndDelay);
} // namespace

// Weak, so that whichever benchmark file of this program also brings a main wins without a clash.
__attribute__ ((weak)) int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over ends the run with 1
    // before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

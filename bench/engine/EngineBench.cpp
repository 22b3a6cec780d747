// One engine block per iteration at 48 kHz. Counters: rtf = CPU time of processing / audio time;
// conv_rtf = the same for six convolutions of the engine's sizes run alone, block for block beside
// it; conv_share = conv_rtf / rtf, the part of the engine's time its convolutions take.
#include "dsp/Convolution.h"
#include "plugin/engine/Engine.h"
#include "tools/irsynth/DemoSet.h"
#include "tools/irsynth/IrSynthesizer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace
{
using fenvox::reverb::ReverbIrData;
using fenvox::reverb::engine::Engine;

constexpr double rate = 48000.0;

// Counts the CPU time of the calling thread alone. Work done on other threads does not appear in
// the counters, nor does time in which this thread was not scheduled.
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + 1e-9 * static_cast<double> (t.tv_nsec);
}

// The fall is set by seconds and not by length, so the two must agree for the noise to end at -60
// dB: 144000 samples with 3 s do, at about 0.000048 per sample.
std::vector<float> decayingNoise (std::size_t length, std::uint32_t seed, double seconds)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    std::vector<float> v (length);
    const double perSample = std::log (1000.0) / (seconds * rate); // -60 dB over `seconds`
    for (std::size_t i = 0; i < length; ++i)
        v[i] = distribution (generator) * static_cast<float> (std::exp (-perSample * static_cast<double> (i)));
    return v;
}

// Built on the first call and kept for the rest of the run, so all block sizes are measured on the
// same data. Each channel has its own seed, which keeps the six responses different from one
// another.
const ReverbIrData& syntheticThreeSeconds()
{
    static const ReverbIrData data = [] {
        ReverbIrData d;
        // 3840 samples for the early parts and 144000 for the late one at 48 kHz.
        const std::size_t early = static_cast<std::size_t> (0.08 * rate);
        const std::size_t late = static_cast<std::size_t> (3.0 * rate);
        d.first = { decayingNoise (early, 1, 0.08), decayingNoise (early, 2, 0.08) };
        d.second = { decayingNoise (early, 3, 0.08), decayingNoise (early, 4, 0.08) };
        d.third = { decayingNoise (late, 5, 3.0), decayingNoise (late, 6, 3.0) };
        d.rt60Ms = 3000.0f;
        d.delayMs = 20.0f;
        return d;
    }();
    return data;
}

const ReverbIrData& demoLongest()
{
    static const ReverbIrData data = [] {
        const auto& set = fenvox::irsynth::demoSet();
        // The comparison is by late length, and of equally long reverbs the first is taken. The
        // set must not be empty, since the iterator is dereferenced below.
        const auto longest = std::max_element (set.reverbs.begin(), set.reverbs.end(),
                                               [] (const auto& a, const auto& b) {
                                                   return fenvox::irsynth::IrSynthesizer::lateLengthMs (a)
                                                          < fenvox::irsynth::IrSynthesizer::lateLengthMs (b);
                                               });
        // The reverb's position in the set goes to the synthesizer along with the reverb itself.
        const auto index = static_cast<std::uint32_t> (longest - set.reverbs.begin());
        return fenvox::irsynth::IrSynthesizer (1).synthesize (*longest, index, rate);
    }();
    return data;
}

/** The engine's six convolutions (four early, two late) with the same sizes, run on their own. */
class SixConvolutions
{
public:
    SixConvolutions (const ReverbIrData& data, std::uint64_t n) : block (n, 0.1f)
    {
        const std::array<const std::vector<float>*, 6> responses { &data.first[0],  &data.first[1], &data.second[0],
                                                                   &data.second[1], &data.third[0], &data.third[1] };
        // All four early convolutions are sized by the longest early response, and both late ones
        // by the longer late response, so the channels of a group cost the same.
        const auto earlyLength = std::max (
            { data.first[0].size(), data.first[1].size(), data.second[0].size(), data.second[1].size() });
        const auto lateLength = std::max (data.third[0].size(), data.third[1].size());
        for (std::size_t i = 0; i < responses.size(); ++i)
        {
            const auto length = i < 4 ? earlyLength : lateLength;
            auto& c = convolutions.emplace_back (std::make_unique<fenvox::kdsp::Convolution> (n, length));
            std::vector<float> padded (*responses[i]);
            // Shorter responses are filled up with zeros to their group's length: with 3840 and
            // 3000 samples, the second gets 840 zeros.
            padded.resize (length, 0.0f);
            c->setImpulseResponse ({ padded.data(), padded.size() });
        }
    }

    void processBlock()
    {
        for (auto& c : convolutions)
            c->process ({ block.data(), block.size() });
        benchmark::DoNotOptimize (block.data());
    }

private:
    std::vector<std::unique_ptr<fenvox::kdsp::Convolution>> convolutions;
    std::vector<float> block;
};

// The source is passed as a function so that its data is only built when a benchmark using it
// actually runs; one that is filtered out costs nothing.
void engineBlock (benchmark::State& state, const ReverbIrData& (*source)())
{
    const auto& data = source();
    const auto n = static_cast<std::uint64_t> (state.range (0));
    Engine engine (rate, n, data);
    std::mt19937 generator (9);
    std::uniform_real_distribution<float> distribution (-0.5f, 0.5f);
    std::vector<float> left (n), right (n);
    for (std::size_t i = 0; i < n; ++i)
    {
        left[i] = distribution (generator);
        right[i] = distribution (generator);
    }
    float* channels[2] = { left.data(), right.data() };
    for (int i = 0; i < 200; ++i) // past the first re-shaping of the late responses
        engine.process (channels, n, false);

    // The convolutions alone run between the engine's blocks, under the same load, untimed by
    // the benchmark itself; both are measured with the thread's CPU clock.
    SixConvolutions convolutions (data, n);
    double engineSeconds = 0.0;
    double convSeconds = 0.0;
    // Each iteration runs one engine block and then one block of the six convolutions. Both sums
    // therefore cover the same number of blocks, and slow changes in the machine's speed affect
    // them alike.
    for (auto _ : state)
    {
        const double t0 = threadCpuSeconds();
        engine.process (channels, n, false);
        // Keeps the processed samples observable, so the engine's work is not removed; it comes
        // before t1 to stay with the work it protects.
        benchmark::DoNotOptimize (left.data());
        const double t1 = threadCpuSeconds();
        // Pausing has a cost of its own. It falls between t1 and t2, so neither counter includes
        // it.
        state.PauseTiming();
        const double t2 = threadCpuSeconds();
        convolutions.processBlock();
        convSeconds += threadCpuSeconds() - t2;
        state.ResumeTiming();
        engineSeconds += t1 - t0;
    }
    const auto blocks = static_cast<double> (state.iterations());
    // Length of the audio that was processed, not the time it took: 1000 blocks of 512 samples are
    // about 10.67 s.
    const double audioSeconds = static_cast<double> (n) / rate * blocks;

    // 0.05 means that the engine needs 5 % of one core to keep up with real time; at 1 or above it
    // could not.
    state.counters["rtf"] = engineSeconds / audioSeconds;
    state.counters["conv_rtf"] = convSeconds / audioSeconds;
    state.counters["conv_share"] = convSeconds / engineSeconds;
    // Length of the late response in seconds, so that costs can be read against the size of the
    // reverb: 3 for the synthetic one.
    state.counters["late_s"] = static_cast<double> (data.third[0].size()) / rate;
}

void syntheticReverb (benchmark::State& state)
{
    engineBlock (state, syntheticThreeSeconds);
}
void demoLongestReverb (benchmark::State& state)
{
    engineBlock (state, demoLongest);
}
} // namespace

// Block sizes 64, 128, 256, 512 and 1024, each a run with an engine of its own.
BENCHMARK (syntheticReverb)->RangeMultiplier (2)->Range (64, 1024)->Unit (benchmark::kMicrosecond);
BENCHMARK (demoLongestReverb)->RangeMultiplier (2)->Range (64, 1024)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The worst blocks of the whole plug-in, not its mean: the built .vst3 loaded through JUCE's VST3
// hosting with the demo set's longest reverb, each block timed on its own (wall clock, as the
// host's deadline is). Three loads per rate and block size:
//   steady  - the reverb playing, nothing changing;
//   decay   - "decay" automated in every block, so the late responses are re-shaped as often as
//             the engine allows;
//   change  - reverb changes back and forth, paced in real time so that the worker builds while
//             the audio thread fades; the blocks from each selection until 400 ms after it count;
//   bypassed, bypassed decay - steady and decay with the wrapper's bypass on from the start, so
//             the engine has only ever run bypassed (a project opened with the plug-in bypassed).
// Each row gives the median, the 99th percentile and the maximum block time as a share of the
// block's real-time budget (N / rate), on the audio thread's CPU clock (what the plug-in costs,
// without the time other processes of a shared machine took the core away), and the maximum on
// the wall clock beside it; a summary table follows the benchmark output.
#include "plugin/core/parameters/ParameterIds.h"
#include "tools/offline-host/DemoDataFolder.h"
#include "tools/offline-host/PluginHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace
{
using fenvox::offlinehost::PluginHost;
using Clock = std::chrono::steady_clock;

const char* const longestReverb = "Cathedral";
const char* const otherReverb = "Small Room";

enum Load
{
    steady = 0,
    decay = 1,
    change = 2,
    bypassed = 3,
    bypassedDecay = 4
};
const char* const loadNames[] = { "steady", "decay", "change", "bypassed", "bypassed decay" };

struct Row
{
    std::string load;
    int rate;
    int block;
    double median, p99, max, wallMax;
    std::size_t blocks;
};

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + 1e-9 * static_cast<double> (t.tv_nsec);
}
std::vector<Row> rows;

double percentile (std::vector<double> sorted, double p)
{
    std::sort (sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t> (p * static_cast<double> (sorted.size() - 1) + 0.5);
    return sorted[std::min (index, sorted.size() - 1)];
}

void worstBlock (benchmark::State& state)
{
    const auto load = static_cast<Load> (state.range (0));
    const int rate = static_cast<int> (state.range (1));
    const int block = static_cast<int> (state.range (2));
    const double budget = static_cast<double> (block) / rate;

    auto host = std::make_unique<PluginHost> (PluginHost::bundleOf (juce::File (NELLO_VST3_MODULE_FILE)));
    host->selectReverb (longestReverb);
    host->prepare (rate, block, 2);
    auto* decayParameter = host->findParameter (fenvox::reverb::parameterIds::decay);
    const bool automatesDecay = load == decay || load == bypassedDecay;
    if (load == bypassed || load == bypassedDecay)
        host->getInstance().getBypassParameter()->setValueNotifyingHost (1.0f);

    juce::Random random (7);
    juce::AudioBuffer<float> input (2, block), buffer (2, block);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block; ++i)
            input.setSample (channel, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));

    const int blocksPerSecond = rate / block;
    std::vector<double> times, wallTimes;
    for (auto _ : state)
    {
        for (int i = 0; i < blocksPerSecond / 4; ++i) // past the latency and the first glides
        {
            buffer.makeCopyOf (input, true);
            host->processBlock (buffer);
        }
        // Every block holds the same input, so under bypass a block comes out as it went in,
        // one block late.
        const auto passedUnchanged = [&] {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < block; ++i)
                    if (buffer.getSample (channel, i) != input.getSample (channel, i))
                        return false;
            return true;
        };
        if ((load == bypassed || load == bypassedDecay) && ! passedUnchanged())
        {
            state.SkipWithError ("the plug-in does not bypass");
            return;
        }

        const int total = load == change ? 4 * blocksPerSecond : 2 * blocksPerSecond;
        const int changeEvery = blocksPerSecond; // one second per change: fade out, build, fade in
        const int counted = static_cast<int> (0.4 * blocksPerSecond);
        times.clear();
        wallTimes.clear();
        times.reserve (static_cast<std::size_t> (total));
        wallTimes.reserve (static_cast<std::size_t> (total));
        bool toOther = true;
        auto due = Clock::now();
        const auto period = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (budget));

        for (int n = 0; n < total; ++n)
        {
            if (automatesDecay)
                decayParameter->setValueNotifyingHost ((n % 2 == 0) ? 0.3f : 0.7f);
            if (load == change && n % changeEvery == 0)
            {
                host->selectReverb (toOther ? otherReverb : longestReverb);
                toOther = ! toOther;
            }
            buffer.makeCopyOf (input, true);

            const auto start = Clock::now();
            const double cpuStart = threadCpuSeconds();
            host->processBlock (buffer);
            const double cpuSeconds = threadCpuSeconds() - cpuStart;
            const auto seconds = std::chrono::duration<double> (Clock::now() - start).count();
            benchmark::DoNotOptimize (buffer.getReadPointer (0));

            if (load != change || n % changeEvery < counted)
            {
                times.push_back (cpuSeconds / budget);
                wallTimes.push_back (seconds / budget);
            }
            if (load == change)
            {
                due += period;
                std::this_thread::sleep_until (due);
            }
        }
    }

    const Row row { loadNames[load],
                    rate,
                    block,
                    percentile (times, 0.5),
                    percentile (times, 0.99),
                    *std::max_element (times.begin(), times.end()),
                    *std::max_element (wallTimes.begin(), wallTimes.end()),
                    times.size() };
    state.counters["median_pct"] = 100.0 * row.median;
    state.counters["p99_pct"] = 100.0 * row.p99;
    state.counters["max_pct"] = 100.0 * row.max;
    state.counters["wall_max_pct"] = 100.0 * row.wallMax;
    rows.push_back (row);
}

void loadsRatesAndBlockSizes (benchmark::internal::Benchmark* bench)
{
    for (const int load : { steady, decay, change, bypassed, bypassedDecay })
        for (const int rate : { 48000, 96000 })
            for (int block = 64; block <= 1024; block *= 2)
                bench->Args ({ load, rate, block });
}
} // namespace

BENCHMARK (worstBlock)
    ->ArgNames ({ "load", "rate", "block" })
    ->Apply (loadsRatesAndBlockSizes)
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile folder ("nello-bench");
    fenvox::offlinehost::installDemoDataFor (folder.getFile(), { 48000, 96000 });

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf ("\nBlock time as a share of the real-time budget (one instance, %s; CPU clock, wall max)\n",
                 longestReverb);
    std::printf ("| load | rate | N | blocks | median | p99 | max | wall max |\n|---|---|---|---|---|---|---|---|\n");
    for (const auto& r : rows)
        std::printf ("| %s | %d | %d | %zu | %.1f %% | %.1f %% | %.1f %% | %.1f %% |\n", r.load.c_str(), r.rate,
                     r.block, r.blocks, 100.0 * r.median, 100.0 * r.p99, 100.0 * r.max, 100.0 * r.wallMax);
    folder.getFile().deleteRecursively();
    return 0;
}

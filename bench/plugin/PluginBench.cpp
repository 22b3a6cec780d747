// The whole plug-in as a host runs it: the built .vst3 loaded through JUCE's VST3 hosting, with
// the demo set's longest reverb. Prints the real-time factor (processing time / audio time, as
// the engine benchmark does) per rate and block size, and how long a reverb selection takes to reach its fade-in.
#include "plugin/core/parameters/ParameterIds.h"
#include "tools/offline-host/DemoDataFolder.h"
#include "tools/offline-host/PluginHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
using fenvox::offlinehost::PluginHost;

const char* const longestReverb = "Cathedral";
const char* const otherReverb = "Small Room";

std::unique_ptr<PluginHost> loadPlugin()
{
    return std::make_unique<PluginHost> (PluginHost::bundleOf (juce::File (NELLO_VST3_MODULE_FILE)));
}

void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));
}

void processBlock (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const int block = (int) state.range (1);
    auto host = loadPlugin();
    host->selectReverb (longestReverb);
    host->prepare (rate, block, 2);

    juce::Random random (7);
    juce::AudioBuffer<float> input (2, block), buffer (2, block);
    fillNoise (input, random);
    for (int i = 0; i < 64; ++i) // past the latency, the queue full
    {
        buffer.makeCopyOf (input, true);
        host->processBlock (buffer);
    }

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        host->processBlock (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["rtf"] = benchmark::Counter ((double) block / rate * (double) state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Real-time paced, as a DAW plays: from the selection to the first block whose level rises again
// after the fade-out's silence. The 100 ms fade-out is part of it.
void selectionToFadeIn (benchmark::State& state)
{
    const double rate = 48000.0;
    const int block = (int) state.range (0);
    auto host = loadPlugin();
    host->setParameterText (fenvox::reverb::parameterIds::dryWet, "0");
    host->selectReverb (otherReverb);
    host->prepare (rate, block, 2);

    juce::AudioBuffer<float> buffer (2, block);
    double phase = 0.0;
    auto nextBlock = [&] {
        for (int i = 0; i < block; ++i, phase += 6.283185307179586 * 220.0 / rate)
            for (int channel = 0; channel < 2; ++channel)
                buffer.setSample (channel, i, 0.25f * (float) std::sin (phase));
        host->processBlock (buffer);
        return buffer.getMagnitude (0, 0, block);
    };
    const auto blockPeriod = std::chrono::duration<double> (block / rate);

    bool toLongest = true;
    for (auto _ : state)
    {
        for (int i = 0; i < 16; ++i)
            nextBlock();

        host->selectReverb (toLongest ? longestReverb : otherReverb);
        toLongest = ! toLongest;
        const auto start = std::chrono::steady_clock::now();
        auto due = start;
        bool silent = false;
        for (int n = 0; n < 100000; ++n)
        {
            const float level = nextBlock();
            if (level < 1.0e-5f)
                silent = true;
            else if (silent)
                break;
            due += std::chrono::duration_cast<std::chrono::steady_clock::duration> (blockPeriod);
            std::this_thread::sleep_until (due);
        }
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
}

void rateAndBlockSizes (benchmark::internal::Benchmark* bench)
{
    for (const int rate : { 44100, 48000, 96000 })
        for (int block = 64; block <= 1024; block *= 2)
            bench->Args ({ rate, block });
}
} // namespace

BENCHMARK (processBlock)->ArgNames ({ "rate", "block" })->Apply (rateAndBlockSizes)->Unit (benchmark::kMicrosecond);
BENCHMARK (selectionToFadeIn)
    ->ArgName ("block")
    ->Arg (128)
    ->Arg (512)
    ->UseManualTime()
    ->Iterations (6)
    ->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile folder ("nello-bench");
    fenvox::offlinehost::installDemoDataFor (folder.getFile(), { 44100, 48000, 96000 });

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder.getFile().deleteRecursively();
    return 0;
}

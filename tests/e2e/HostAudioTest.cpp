// Audio through the built .vst3 as a DAW drives it: the reverb's effect and tail, and a reverb
// change that fades out and back in while the audio thread keeps running.
#include "tests/e2e/InstalledPlugin.h"

#include "tests/support/AllocationCounter.h"
#include "tests/support/HostileInput.h"
#include "tools/offline-host/DrySignal.h"
#include "tools/offline-host/RenderStats.h"

#include <cmath>

namespace nello::e2e
{
namespace
{
    class HostAudio : public InstalledPlugin, public ::testing::WithParamInterface<int>
    {
    };

    class ReverbChange : public InstalledPlugin
    {
    };
} // namespace

TEST_P (HostAudio, RendersTheDrySignalWithAReverbTail)
{
    const int inputChannels = GetParam();
    const auto host = load();
    host->prepare (rate, block, inputChannels);

    auto dry = fenvox::offlinehost::makeDrySignal (rate);
    dry.setSize (inputChannels, dry.getNumSamples(), true);
    const auto wet = host->render (dry, (int) (3.0 * rate));
    const auto stats = fenvox::offlinehost::measureRender (wet, dry, rate);

    ASSERT_EQ (wet.getNumChannels(), 2);
    ASSERT_TRUE (test::allFinite (wet));
    EXPECT_GT (stats.peakDb, -40.0);
    EXPECT_GT (stats.tailSeconds, 0.25) << "a concert hall rings on after the last note";

    juce::AudioBuffer<float> difference (wet);
    for (int channel = 0; channel < 2; ++channel)
    {
        difference.addFrom (channel, 0, dry, juce::jmin (channel, inputChannels - 1), 0, dry.getNumSamples(), -1.0f);
        EXPECT_GT (peakOf (difference, channel, 0, dry.getNumSamples()), 0.05f) << "channel " << channel;
        EXPECT_GT (peakOf (wet, channel, dry.getNumSamples(), (int) rate), 1.0e-4f) << "tail of channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P (InputChannels, HostAudio, ::testing::Values (1, 2));

TEST_F (ReverbChange, FadesOutAndBackInWithoutAClickWhileTheWorkerBuilds)
{
    const auto host = load();
    host->setParameterText ("dry_wet", "0");
    host->prepare (rate, block, 2);

    // A steady sine, dry only: the output's level follows the fade gain alone.
    double phase = 0.0;
    float previous[2] {};
    auto nextBlock = [&] (juce::AudioBuffer<float>& buffer) {
        for (int i = 0; i < block; ++i, phase += 6.283185307179586 * 220.0 / rate)
            for (int channel = 0; channel < 2; ++channel)
                buffer.setSample (channel, i, 0.25f * (float) std::sin (phase));
    };
    auto largestStep = [&] (const juce::AudioBuffer<float>& buffer) {
        float step = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < block; ++i)
            {
                step = juce::jmax (step, std::abs (buffer.getSample (channel, i) - previous[channel]));
                previous[channel] = buffer.getSample (channel, i);
            }
        return step;
    };

    // JUCE 7.0.5's VST3 wrapper allocates on its own in every block (inside its processAudio), so
    // what the processor must not add is measured against a steady block.
    auto processCountingAllocations = [&] (juce::AudioBuffer<float>& buffer) {
        nello::test::RealtimeGuard guard;
        host->processBlock (buffer);
        return guard.allocations();
    };

    juce::AudioBuffer<float> buffer (2, block);
    float steadyLevel = 0.0f, steadyStep = 0.0f;
    std::size_t steadyAllocations = 0;
    for (int n = 0; n < 40; ++n)
    {
        nextBlock (buffer);
        const auto allocations = processCountingAllocations (buffer);
        const float step = largestStep (buffer);
        if (n >= 4)
        {
            steadyLevel = juce::jmax (steadyLevel, peakOf (buffer, 0, 0, block));
            steadyStep = juce::jmax (steadyStep, step);
            steadyAllocations = juce::jmax (steadyAllocations, allocations);
        }
    }
    ASSERT_GT (steadyLevel, 0.2f);

    host->selectReverb ("Cathedral");

    int blocksFadingOut = 0, silentBlocks = 0, recoveredBlocks = 0;
    bool wentSilent = false;
    float changeStep = 0.0f;
    std::size_t extraAllocations = 0;
    for (int n = 0; n < 4000 && recoveredBlocks < 20; ++n)
    {
        nextBlock (buffer);
        if (const auto allocations = processCountingAllocations (buffer); allocations > steadyAllocations)
            extraAllocations += allocations - steadyAllocations;
        changeStep = juce::jmax (changeStep, largestStep (buffer));

        const float level = peakOf (buffer, 0, 0, block);
        if (! wentSilent && level < 0.99f * steadyLevel)
            ++blocksFadingOut;
        if (level < 1.0e-3f * steadyLevel)
            wentSilent = true, ++silentBlocks;
        if (wentSilent && level > 0.99f * steadyLevel)
            ++recoveredBlocks;

        // The worker builds the new engine meanwhile; give it the processor time a real-time host would.
        if (wentSilent && recoveredBlocks == 0)
            juce::Thread::sleep (1);
    }

    EXPECT_TRUE (wentSilent) << "the change fades the output out";
    EXPECT_GE (blocksFadingOut, 7) << "a fade of about 100 ms, not a cut";
    EXPECT_EQ (recoveredBlocks, 20) << "the new reverb fades back in";
    EXPECT_LE (changeStep, 1.05f * steadyStep) << "no step in the output larger than the sine's own";
    EXPECT_EQ (extraAllocations, 0u) << "the audio thread builds nothing; the worker does";
    EXPECT_EQ (host->findParameter ("reverb")->getCurrentValueAsText(), "Cathedral");
}
} // namespace nello::e2e

namespace nello::e2e
{
// A reverb chosen before prepare is built by prepare itself: an offline render, faster than real
// time, has the chosen reverb from its first note, with no fade to wait out.
TEST_F (ReverbChange, ARenderWithAReverbChosenBeforePrepareStartsAtOnce)
{
    const auto host = load();
    host->selectReverb ("Cathedral");
    host->prepare (rate, block, 2);

    const auto dry = fenvox::offlinehost::makeDrySignal (rate);
    const auto wet = host->render (dry, 0);
    EXPECT_GT (peakOf (wet, 0, (int) (0.45 * rate), (int) (0.2 * rate)), 0.05f) << "the hit at 0.5 s is there";
    EXPECT_EQ (host->findParameter ("reverb")->getCurrentValueAsText(), "Cathedral");
}
} // namespace nello::e2e

// What the built .vst3 tells and gives a host beyond the sound of one reverb: the tail it reports,
// offline renders that sound like real-time play, one outcome for a "Reserved" choice however it
// is reached, and renders that are the same bytes in every process.
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/DrySignal.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace nello::e2e
{
namespace
{
    class HostContract : public InstalledPlugin
    {
    protected:
        /** A steady 220 Hz sine at -12 dBFS, block after block, so that a hole shows as silence. */
        void nextSine (juce::AudioBuffer<float>& buffer)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 6.283185307179586 * 220.0 / rate)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, 0.25f * (float) std::sin (phase));
        }

        /** Processes blocks of the sine as fast as the host can (no pacing), calling before (n)
            ahead of block n; returns the output of all blocks, channel 0. */
        std::vector<float>
        playSine (fenvox::offlinehost::PluginHost& host, int blocks, const std::function<void (int)>& before = {})
        {
            std::vector<float> out;
            juce::AudioBuffer<float> buffer (2, block);
            for (int n = 0; n < blocks; ++n)
            {
                if (before)
                    before (n);
                nextSine (buffer);
                host.processBlock (buffer);
                out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
            }
            return out;
        }

        double phase = 0.0;
    };

    /** The longest run of exactly zero samples from `from` on. */
    int longestSilence (const std::vector<float>& samples, std::size_t from = 0)
    {
        int longest = 0, run = 0;
        for (std::size_t i = from; i < samples.size(); ++i)
        {
            run = samples[i] == 0.0f ? run + 1 : 0;
            longest = std::max (longest, run);
        }
        return longest;
    }

    bool silentFrom (const std::vector<float>& samples, std::size_t from)
    {
        return std::all_of (samples.begin() + (std::ptrdiff_t) from, samples.end(), [] (float s) { return s == 0.0f; });
    }
} // namespace

TEST_F (HostContract, ReportsTheCurrentReverbsTailAndTheRenderEndsWithinIt)
{
    const auto host = load();
    host->selectReverb ("Cathedral");
    host->prepare (rate, block, 2);
    const double cathedral = host->getInstance().getTailLengthSeconds();
    EXPECT_GT (cathedral, 5.0) << "the demo Cathedral rings for about 5.5 s";
    EXPECT_LT (cathedral, 12.0);

    // An impulse: everything the reverb gives back lies within the reported tail. (The low-pass
    // after the convolutions rings on far below -180 dB until its state reaches the float floor.)
    juce::AudioBuffer<float> impulse (2, block);
    impulse.clear();
    impulse.setSample (0, 0, 1.0f);
    impulse.setSample (1, 0, 1.0f);
    const auto wet = host->render (impulse, (int) ((cathedral + 1.0) * rate));
    int last = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < wet.getNumSamples(); ++i)
            if (std::abs (wet.getSample (channel, i)) > 1.0e-9f)
                last = std::max (last, i);
    EXPECT_GT (last, (int) (0.95 * cathedral * rate)) << "the tail is no overstatement either";
    EXPECT_LE (last, (int) (cathedral * rate) + 64) << "nothing after the reported tail";

    // The pre-delay adds to it, and another reverb has its own.
    host->setParameterText ("pre_delay", "200");
    host->processBlock (impulse);
    EXPECT_NEAR (host->getInstance().getTailLengthSeconds(), cathedral + 0.2, 2.0 / rate);

    const auto small = load();
    small->selectReverb ("Small Room");
    small->prepare (rate, block, 2);
    EXPECT_LT (small->getInstance().getTailLengthSeconds(), 0.5 * cathedral);
    EXPECT_GT (small->getInstance().getTailLengthSeconds(), 0.0);
}

TEST_F (HostContract, AnOfflineReverbChangeLeavesNoHoleLongerThanARealTimeFade)
{
    // Faster than real time, the worker has had no time to build when the fade reaches its bottom;
    // offline the audio thread waits for it, so silence lasts a block, not the build's duration.
    // From a reserved choice there is nothing to fade out: its 100 ms are silent, as in real time.
    struct Case
    {
        const char* what;
        const char* first; // "Reserved" for a start on a reserved choice
        const char* second;
        int longestHole;
    };
    const int fade = (int) (0.1 * rate);
    for (const auto& c : { Case { "reverb to reverb", "Small Room", "Cathedral", 2 * block },
                           Case { "reserved to reverb", "Reserved", "Cathedral", fade + 2 * block } })
    {
        SCOPED_TRACE (c.what);
        const auto host = load();
        host->setParameterText ("reverb", c.first);
        host->getInstance().setNonRealtime (true);
        host->prepare (rate, block, 2);

        constexpr int changeBlock = 20;
        const auto out = playSine (*host, 120, [&] (int n) {
            if (n == changeBlock)
                host->selectReverb (c.second);
        });
        const auto afterChange = (std::size_t) (changeBlock + 1) * block;
        EXPECT_LE (longestSilence (out, afterChange), c.longestHole) << "no hole in the render";
        EXPECT_GT (std::abs (out.back()), 0.0f);
        EXPECT_FALSE (silentFrom (out, out.size() - (std::size_t) block));
        EXPECT_EQ (host->findParameter ("reverb")->getCurrentValueAsText(), c.second);
    }
}

TEST_F (HostContract, AReservedChoiceIsSilentWithItsLatencyKeptOnEveryPath)
{
    // Chosen live while playing, restored from a saved state, and set before prepare by an offline
    // host: each path gives silence (never the dry signal, and never one block early), and the
    // plug-in keeps reporting one block of latency.
    juce::MemoryBlock reservedState;
    struct Case
    {
        const char* path;
        std::function<std::unique_ptr<fenvox::offlinehost::PluginHost>()> start;
        int blocksBeforeSilence;
    };
    const Case cases[] = {
        { "live",
          [&] {
              auto host = load();
              host->selectReverb ("Cathedral");
              host->prepare (rate, block, 2);
              playSine (*host, 10);
              host->setParameterText ("reverb", "Reserved");
              reservedState = host->saveState();
              return host;
          },
          1 },
        { "restored",
          [&] {
              auto host = load();
              host->restoreState (reservedState);
              host->prepare (rate, block, 2);
              return host;
          },
          0 },
        { "offline host",
          [&] {
              auto host = load();
              host->setParameterText ("reverb", "Reserved");
              host->getInstance().setNonRealtime (true);
              host->prepare (rate, block, 2);
              return host;
          },
          0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const auto host = c.start();
        EXPECT_EQ (host->findParameter ("reverb")->getCurrentValueAsText(), "Reserved");
        const auto out = playSine (*host, 40);
        EXPECT_TRUE (silentFrom (out, (std::size_t) (c.blocksBeforeSilence * block)));
        EXPECT_EQ (host->getInstance().getLatencySamples(), block);
    }
}

TEST_F (HostContract, TwoProcessesRenderTheSameBytes)
{
    const juce::File renderer (NELLO_RENDER_FILE);
    ASSERT_TRUE (renderer.existsAsFile());
    juce::TemporaryFile first (".wav"), second (".wav");
    for (const auto* output : { &first, &second })
    {
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (juce::StringArray {
            renderer.getFullPathName(), "--plugin", bundle().getFullPathName(), "--reverb", "Cathedral", "--rate",
            "48000", "--tail", "1", "--output", output->getFile().getFullPathName() }));
        ASSERT_TRUE (child.waitForProcessToFinish (120000));
        ASSERT_EQ (child.getExitCode(), 0u) << child.readAllProcessOutput();
    }
    juce::MemoryBlock a, b;
    ASSERT_TRUE (first.getFile().loadFileAsData (a));
    ASSERT_TRUE (second.getFile().loadFileAsData (b));
    EXPECT_GT (a.getSize(), 48000u * 2 * 4);
    EXPECT_TRUE (a == b) << "the renders differ";
}
} // namespace nello::e2e

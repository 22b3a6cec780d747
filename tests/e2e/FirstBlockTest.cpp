// The first blocks of a render through the built .vst3: a new engine (at prepare, after a state
// restore) sounds from its first sample as the steady plug-in does, at every setting.
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/DrySignal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace nello::e2e
{
namespace
{
    using Settings = std::vector<std::pair<const char*, const char*>>;

    // About 0.5 s, in whole blocks of 64 and 512: the settled engine then meets the impulse at the
    // same place in its block as the new one, and the two compute the same sums.
    constexpr int secondImpulse = 24576;
    constexpr int window = 192;    // 4 ms
    constexpr int compared = 4800; // 100 ms

    juce::AudioBuffer<float> impulseAt (int position)
    {
        juce::AudioBuffer<float> input (2, secondImpulse + compared);
        input.clear();
        for (int channel = 0; channel < 2; ++channel)
            input.setSample (channel, position, 1.0f);
        return input;
    }

    /** The worst error, in dB, of the response to an impulse at 0 (of a new engine) against the one
        to an impulse at 0.5 s (of the same set-up after 0.5 s of silence), over the 4 ms windows of
        their first 100 ms and both channels. Each window's error energy is taken relative to the
        window's own reference energy, or to the loudest window's 60 dB down where a window is
        quieter than that, so that a stretch that should be silent must stay silent. */
    double worstWindowErrorDb (const juce::AudioBuffer<float>& start, const juce::AudioBuffer<float>& settledLater)
    {
        std::vector<double> referenceEnergies, errorEnergies;
        for (int channel = 0; channel < 2; ++channel)
            for (int from = 0; from < compared; from += window)
            {
                double reference = 0.0, error = 0.0;
                for (int i = from; i < from + window; ++i)
                {
                    const double settled = settledLater.getSample (channel, secondImpulse + i);
                    const double first = start.getSample (channel, i);
                    reference += settled * settled;
                    error += (first - settled) * (first - settled);
                }
                referenceEnergies.push_back (reference);
                errorEnergies.push_back (error);
            }

        const double floor = 1.0e-6 * *std::max_element (referenceEnergies.begin(), referenceEnergies.end());
        double worst = -std::numeric_limits<double>::infinity();
        for (std::size_t w = 0; w < errorEnergies.size(); ++w)
            if (errorEnergies[w] > 0.0)
                worst = std::max (worst, 10.0 * std::log10 (errorEnergies[w] / std::max (referenceEnergies[w], floor)));
        return worst;
    }

    class FirstBlock : public InstalledPlugin, public ::testing::WithParamInterface<int>
    {
    protected:
        /** A fresh instance of the plug-in with the reverb and the settings given, prepared. */
        static std::unique_ptr<fenvox::offlinehost::PluginHost> prepared (const Settings& settings, int blockSize)
        {
            auto host = load();
            host->selectReverb ("Small Room");
            for (const auto& [id, value] : settings)
                host->setParameterText (id, value);
            host->prepare (rate, blockSize, 2);
            return host;
        }

        using Loader = std::function<std::unique_ptr<fenvox::offlinehost::PluginHost>()>;

        double errorDb (const Loader& loadSetUp)
        {
            const auto start = loadSetUp()->render (impulseAt (0), 0);
            const auto settledLater = loadSetUp()->render (impulseAt (secondImpulse), 0);
            return worstWindowErrorDb (start, settledLater);
        }
    };
} // namespace

TEST_P (FirstBlock, TheFirstResponseIsTheSteadyOneAtEverySetting)
{
    const int n = GetParam();
    struct Case
    {
        const char* what;
        Settings settings;
    };
    const Case cases[] = {
        { "defaults", {} },
        { "input_level -24", { { "input_level", "-24" } } },
        { "pre_delay 40", { { "pre_delay", "40" } } },
        { "dry_wet 100", { { "dry_wet", "100" } } },
        { "dry_wet 0", { { "dry_wet", "0" } } },
        { "early_late 0", { { "early_late", "0" } } },
        { "early_late 100", { { "early_late", "100" } } },
        { "decay 60", { { "decay", "60" } } },
        { "decay 140", { { "decay", "140" } } },
        { "output_level -40", { { "output_level", "-40" } } },
        { "dry_wet 100, pre_delay 500", { { "dry_wet", "100" }, { "pre_delay", "500" } } },
    };
    for (const auto& c : cases)
    {
        const double error = errorDb ([&] { return prepared (c.settings, n); });
        EXPECT_LT (error, -100.0) << c.what << ", N " << n;
    }
}

TEST_P (FirstBlock, TheFirstResponseAfterAStateRestoreIsTheSteadyOne)
{
    const int n = GetParam();
    juce::MemoryBlock state;
    {
        const auto source = load();
        source->selectReverb ("Small Room");
        for (const auto& [id, value] : Settings { { "dry_wet", "80" },
                                                  { "early_late", "90" },
                                                  { "decay", "70" },
                                                  { "pre_delay", "30" },
                                                  { "input_level", "-6" },
                                                  { "output_level", "-12" } })
            source->setParameterText (id, value);
        state = source->saveState();
    }

    const double error = errorDb ([&] {
        auto host = load();
        host->restoreState (state);
        host->prepare (rate, n, 2);
        return host;
    });
    EXPECT_LT (error, -100.0) << "N " << n;
}

TEST_P (FirstBlock, AtTheLowestInputLevelNothingReachesTheOutput)
{
    const auto host = prepared ({ { "input_level", "-96" } }, GetParam());
    const auto wet = host->render (fenvox::offlinehost::makeDrySignal (rate), (int) (0.5 * rate));
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_LT (juce::Decibels::gainToDecibels (peakOf (wet, channel, 0, wet.getNumSamples()), -200.0f), -80.0f)
            << "channel " << channel;
}

TEST_P (FirstBlock, ANewReverbFadesInAtTheCurrentSettings)
{
    // Offline, the fade waits at its bottom for the new engine, so the whole change falls within
    // the render whatever the build takes.
    auto host = load();
    host->getInstance().setNonRealtime (true);
    host->selectReverb ("Small Room");
    host->setParameterText ("input_level", "-96");
    host->prepare (rate, GetParam(), 2);
    const double smallRoomTail = host->getInstance().getTailLengthSeconds();

    host->selectReverb ("Cathedral");
    const auto wet = host->render (fenvox::offlinehost::makeDrySignal (rate), (int) (0.5 * rate));
    EXPECT_GT (host->getInstance().getTailLengthSeconds(), smallRoomTail + 1.0) << "the new reverb plays";
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_LT (juce::Decibels::gainToDecibels (peakOf (wet, channel, 0, wet.getNumSamples()), -200.0f), -80.0f)
            << "channel " << channel;
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, FirstBlock, ::testing::Values (64, 512));
} // namespace nello::e2e

// The demo reverbs as a listener meets them: through the engine at the plug-in's default mix and
// neutral decay, where the engine's fade makes every response ring shorter than its late part.
#include "plugin/engine/Engine.h"
#include "tools/irsynth/DecayAnalysis.h"
#include "tools/irsynth/DemoSet.h"
#include "tools/irsynth/EngineReverbTime.h"
#include "tools/irsynth/IrSynthesizer.h"
#include "tools/irsynth/Pcg32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

using fenvox::irsynth::EngineReverbTime;
using fenvox::irsynth::IrSynthesizer;

namespace
{
/** A late part alone: white noise with its own decay, nothing early. */
fenvox::reverb::ReverbIrData lateOnly (double rawRt60Ms, double lengthMs, double rate)
{
    fenvox::reverb::ReverbIrData data;
    const auto length = static_cast<std::size_t> (lengthMs * rate / 1000.0);
    for (std::size_t side = 0; side < 2; ++side)
    {
        fenvox::irsynth::Pcg32 random (5, side);
        data.third[side].resize (length);
        for (std::size_t i = 0; i < length; ++i)
            data.third[side][i] = static_cast<float> (
                0.05 * random.bipolar()
                * std::pow (10.0, -3.0 * (static_cast<double> (i) / rate) / (rawRt60Ms / 1000.0)));
    }
    data.rt60Ms = static_cast<float> (rawRt60Ms);
    return data;
}

float readOutMs (const fenvox::reverb::ReverbIrData& data, double rate)
{
    return 1000.0f * fenvox::reverb::engine::Engine (rate, 512, data).getRt60();
}
} // namespace

// The fade of 60 dB over the late length adds its rate of decay to the response's own: a noise
// falling 60 dB in 3 s, 2 s long, is heard as 1 / (1/3 + 1/2) = 1.2 s; and the read-out of an
// rt60Ms chosen for a heard time shows that time.
TEST (EngineReverbTime, TheEnginesFadeShortensTheResponseAsTheReadOutAssumes)
{
    struct Case
    {
        double rawMs, lengthMs, rate;
    };
    const Case cases[] { { 3000.0, 2000.0, 48000.0 }, { 20000.0, 6000.0, 44100.0 }, { 600.0, 500.0, 96000.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.rawMs) + " ms over " + std::to_string (c.lengthMs) + " ms");
        const double heard = 1.0 / (1.0 / c.rawMs + 1.0 / c.lengthMs);
        const auto data = lateOnly (c.rawMs, c.lengthMs, c.rate);
        EXPECT_NEAR (EngineReverbTime::measureMs (data, c.rate, 100.0f), heard, 0.03 * heard);
        EXPECT_NEAR (readOutMs (data, c.rate), heard, 0.01 * heard) << "the read-out of the raw time is the heard one";

        auto aimed = data;
        aimed.rt60Ms = static_cast<float> (EngineReverbTime::rt60ForReadOutMs (heard, c.lengthMs));
        EXPECT_NEAR (aimed.rt60Ms, c.rawMs, 0.01 * c.rawMs);
    }
    EXPECT_EQ (EngineReverbTime::rt60ForReadOutMs (2000.0, 2000.0), 0.0) << "no time is heard as long as the fade";
}

// Each demo reverb, measured through the engine (T30 of the default mix, wet only) at every rate
// of the demo set: a heard time that suits its name, and a read-out within 5 % of it. One rate
// per test, so that the rates run side by side.
class DemoReverbTimes : public ::testing::TestWithParam<double>
{
};

TEST_P (DemoReverbTimes, SoundLikeTheirNamesAndTheReadOutShowsWhatIsHeard)
{
    const std::map<std::string, std::pair<double, double>> heardRangeMs {
        { "Small Room", { 300.0, 400.0 } },     { "Studio Room", { 450.0, 550.0 } },
        { "Drum Room", { 650.0, 1000.0 } },     { "Medium Hall", { 1400.0, 1800.0 } },
        { "Concert Hall", { 2000.0, 2200.0 } }, { "Cathedral", { 4500.0, 6000.0 } },
        { "Echo Chamber", { 1000.0, 1500.0 } }, { "Stone Chamber", { 1500.0, 2100.0 } },
        { "Plate", { 1500.0, 2500.0 } },        { "Bright Plate", { 1500.0, 2500.0 } },
    };
    const double rate = GetParam();
    const IrSynthesizer synthesizer (1);
    const auto& set = fenvox::irsynth::demoSet();
    ASSERT_EQ (set.reverbs.size(), heardRangeMs.size());

    std::printf ("%-14s %9s %9s %9s\n", "reverb", "rt60Ms", "read-out", "heard");
    for (std::uint32_t i = 0; i < set.reverbs.size(); ++i)
    {
        const auto& design = set.reverbs[i];
        SCOPED_TRACE (design.name);
        const auto data = synthesizer.synthesize (design, i, rate);
        const auto [low, high] = heardRangeMs.at (design.name);
        const double heard = EngineReverbTime::measureMs (data, rate, 50.0f);
        const double readOut = readOutMs (data, rate);
        std::printf ("%-14s %9.0f %9.0f %9.0f\n", design.name.c_str(), data.rt60Ms, readOut, heard);
        EXPECT_GE (heard, low);
        EXPECT_LE (heard, high);
        EXPECT_NEAR (readOut, heard, 0.05 * heard);
        EXPECT_LE (static_cast<double> (data.third[0].size()) / rate, 6.0 + 1e-3)
            << "the late part stays near its old length";
    }
}

INSTANTIATE_TEST_SUITE_P (DemoRates, DemoReverbTimes, ::testing::Values (44100.0, 48000.0, 96000.0));

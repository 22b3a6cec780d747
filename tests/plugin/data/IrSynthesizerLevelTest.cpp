#include "plugin/engine/Engine.h"
#include "tools/irsynth/DemoSet.h"
#include "tools/irsynth/EngineReverbTime.h"
#include "tools/irsynth/IrSynthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using fenvox::irsynth::demoSet;
using fenvox::irsynth::IrSynthesizer;

namespace
{
double energyOf (const std::vector<float>& samples)
{
    double energy = 0.0;
    for (const auto s : samples)
        energy += static_cast<double> (s) * s;
    return energy;
}

double toDb (double energy)
{
    return 10.0 * std::log10 (energy);
}

double earlyEnergyOf (const fenvox::reverb::ReverbIrData& data)
{
    return 0.25
           * (energyOf (data.first[0]) + energyOf (data.first[1]) + energyOf (data.second[0])
              + energyOf (data.second[1]));
}

double lateEnergyOf (const fenvox::reverb::ReverbIrData& data)
{
    return 0.5 * (energyOf (data.third[0]) + energyOf (data.third[1]));
}
} // namespace

// At unit energy the wet path of the default mix came out about 10 dB above the dry one and the
// demo signal peaked at +4 to +10 dBFS. These bounds keep every demo reverb near the dry level.
TEST (IrSynthesizerLevel, DemoReverbsKeepTheWetPathNearTheDryLevelAtEveryRate)
{
    const IrSynthesizer synthesizer (1);
    const auto& set = demoSet();
    for (std::uint32_t i = 0; i < set.reverbs.size(); ++i)
    {
        const auto& design = set.reverbs[i];
        const std::vector<double> rates { 44100.0, 48000.0, 96000.0 };
        const auto responses = synthesizer.synthesize (design, i, rates);
        for (std::size_t r = 0; r < rates.size(); ++r)
        {
            SCOPED_TRACE (design.name + " at " + std::to_string (rates[r]));
            const auto& data = responses[r];
            const double early = earlyEnergyOf (data);
            const double late = lateEnergyOf (data);
            EXPECT_NEAR (early / IrSynthesizer::earlyEnergy (design), 1.0, 1e-4);
            EXPECT_NEAR (late / IrSynthesizer::lateEnergy (design, rates[r]), 1.0, 1e-4);

            EXPECT_GE (toDb (early), -16.0);
            EXPECT_LE (toDb (early), -6.0);
            // The late part is band-limited, so its loudness goes with energy per second, not per sample.
            const double lateAtReference = late * rates[r] / IrSynthesizer::kReferenceRate;
            EXPECT_GE (toDb (lateAtReference), -19.0);
            EXPECT_LE (toDb (lateAtReference), -9.0);
        }
    }
}

// The heard reverb time depends on the balance of the parts, so the synthesizer aims a trimmed
// design anew; its read-out keeps telling what is heard.
TEST (IrSynthesizerLevel, TrimsScaleTheirOwnPartOnlyAndTheReadOutFollowsTheHeardTime)
{
    const IrSynthesizer synthesizer (7);
    auto plain = demoSet().reverbs.at (3);
    plain.earlyLevelDb = 0.0;
    plain.lateLevelDb = 0.0;
    struct Case
    {
        double earlyDb, lateDb;
    };
    const Case cases[] = { { -6.0, 0.0 }, { 0.0, -6.0 }, { 3.0, -10.0 } };
    const auto reference = synthesizer.synthesize (plain, 3, 48000.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.earlyDb) + " / " + std::to_string (c.lateDb));
        auto trimmed = plain;
        trimmed.earlyLevelDb = c.earlyDb;
        trimmed.lateLevelDb = c.lateDb;
        const auto data = synthesizer.synthesize (trimmed, 3, 48000.0);
        EXPECT_NEAR (toDb (earlyEnergyOf (data)) - toDb (earlyEnergyOf (reference)), c.earlyDb, 1e-3);
        EXPECT_NEAR (toDb (lateEnergyOf (data)) - toDb (lateEnergyOf (reference)), c.lateDb, 1e-3);
        const double heard = fenvox::irsynth::EngineReverbTime::measureMs (data, 48000.0, 50.0f);
        const double readOut = 1000.0 * fenvox::reverb::engine::Engine (48000.0, 512, data).getRt60();
        EXPECT_NEAR (readOut, heard, 0.05 * heard);
        EXPECT_EQ (data.third[0].size(), reference.third[0].size());
    }
}

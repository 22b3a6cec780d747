/*
 * Runs Engine on synthetic responses and inputs whose result can be worked out by hand, then
 * compares the output, meters, lengths and times it reports. Expected positions include the
 * engine's latency of one block, and expected sample counts follow from the common rate of 48 kHz.
 * Gains are read either after a constant input has settled or, for decay changes, at the end of
 * successive blocks through LateTapProbe. Where no closed form exists, two engines with the same
 * responses are run and compared sample by sample. The last tests cover damaged responses,
 * non-finite input and real-time safety.
 */
#include "plugin/engine/Engine.h"

#include "dsp/DecayProcessor.h"
#include "tests/plugin/engine/EngineTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <stdexcept>

using namespace fenvox::reverb::engine;
using fenvox::reverb::ReverbIrData;
using nello::test::Stereo;

namespace
{
// Sample counts in the expectations depend on this rate: 10 ms is 480 samples, 20 ms is 960, 50 ms
// is 2400 and 130 ms is 6240.
constexpr double rate = 48000.0;
constexpr float halfPi = 1.5707964f;
const float evenMix = std::cos (0.5f * halfPi); // dry share at 50 % with no wet signal

// Takes the responses by value, so a caller can give its data away or, as the first-block test
// does, build many engines from one set.
std::unique_ptr<Engine> makeTestEngine (ReverbIrData data, std::uint64_t blockSize = 256)
{
    return std::make_unique<Engine> (rate, blockSize, std::move (data));
}

/** The last output pair after 0.3 s of a constant input: every ramp and glide has settled. */
std::pair<float, float> settled (Engine& engine, float left, float right)
{
    const auto out = nello::test::run (engine, nello::test::constant (14400, left, right), 256);
    return { out.left.back(), out.right.back() };
}

// A sawtooth from 0 to 0.999 that repeats after 1000 samples, with the right side negated: a shift
// by a few samples or an exchange of the channels changes the values.
Stereo ramps (std::size_t length)
{
    Stereo s { std::vector<float> (length), std::vector<float> (length) };
    for (std::size_t i = 0; i < length; ++i)
    {
        s.left[i] = static_cast<float> (i % 1000) / 1000.0f;
        s.right[i] = -s.left[i];
    }
    return s;
}
} // namespace

TEST (Engine, OutputLagsTheInputByExactlyOneBlock)
{
    // An engine without responses passes only the dry part of its even mix.
    struct Case
    {
        std::uint64_t blockSize;
        std::size_t callSize;
    };
    // The last case passes 1000 samples at a time to an engine with blocks of 256, so a call spans
    // several blocks and ends inside one; the lag must still be 256.
    for (const auto c : { Case { 512, 512 }, Case { 512, 128 }, Case { 256, 64 }, Case { 256, 1000 } })
    {
        auto engine = makeTestEngine ({}, c.blockSize);
        const auto input = ramps (8 * c.blockSize);
        const auto out = nello::test::run (*engine, input, c.callSize);
        for (std::size_t t = 0; t < input.left.size(); ++t)
        {
            // With blocks of 512, output 513 is input sample 1: 0.7071 x 0.001.
            const float expected = t < c.blockSize ? 0.0f : evenMix * input.left[t - c.blockSize];
            ASSERT_FLOAT_EQ (out.left[t], expected)
                << "N " << c.blockSize << ", calls of " << c.callSize << ", t " << t;
            ASSERT_FLOAT_EQ (out.right[t], -expected) << t;
        }
    }
}

TEST (Engine, BypassPassesTheInputDelayedAndFreezesTheMeters)
{
    auto engine = makeTestEngine (nello::test::lateOnlyData (1000), 512);
    // Half a second of noise moves the meters off their resting value and leaves audio in the
    // engine when bypass begins.
    nello::test::run (*engine, { nello::test::noise (24000, 1), nello::test::noise (24000, 2) }, 512);
    const auto inputBefore = engine->getInputLevels();
    const auto outputBefore = engine->getOutputLevels();
    // Without a real reading here, meters that had stayed at their floor would pass the
    // comparisons below.
    ASSERT_GT (inputBefore.first.peak, -20.0f);

    const auto input = ramps (20 * 512);
    const auto out = nello::test::run (*engine, input, 128, true);
    // The first 512 outputs still belong to the noise run. After them the input must return bit
    // for bit, without the dry share that scales it while playing.
    for (std::size_t t = 512; t < input.left.size(); ++t)
    {
        ASSERT_EQ (out.left[t], input.left[t - 512]) << t;
        ASSERT_EQ (out.right[t], input.right[t - 512]) << t;
    }
    const auto inputAfter = engine->getInputLevels();
    const auto outputAfter = engine->getOutputLevels();
    EXPECT_EQ (inputAfter.first.level, inputBefore.first.level);
    EXPECT_EQ (inputAfter.second.peak, inputBefore.second.peak);
    EXPECT_EQ (outputAfter.first.peak, outputBefore.first.peak);
    EXPECT_EQ (outputAfter.second.level, outputBefore.second.level);
}

TEST (Engine, EarlyLateBalanceIsEqualPower)
{
    // Unit responses and a constant input: the wet output is the share itself.
    for (const float percent : { 0.0f, 50.0f, 100.0f })
    {
        // Maps 0 to 100 % onto a quarter turn. At 50 % the angle is pi / 4, so cosine and sine are
        // both 0.7071 and their squares add up to 1.
        const double p = percent / 100.0 * M_PI / 2.0;
        auto early = makeTestEngine (nello::test::earlyOnlyData (64, 1.0f));
        early->setDryWet (100.0f);
        early->setEarlyLate (percent);
        EXPECT_NEAR (settled (*early, 1.0f, 1.0f).first, std::cos (p), 1e-5) << "early share at " << percent;

        auto late = makeTestEngine (nello::test::lateOnlyData (64));
        late->setDryWet (100.0f);
        late->setEarlyLate (percent);
        // Both inputs are 1, so the cross-feed adds 0.65 and 0.35 back to 1 on either side and
        // leaves just the late share to be read.
        const auto [left, right] = settled (*late, 1.0f, 1.0f);
        EXPECT_NEAR (left, std::sin (p), 1e-5) << "late share at " << percent;
        EXPECT_NEAR (right, std::sin (p), 1e-5) << "late share at " << percent;
    }
}

TEST (Engine, DryWetBalanceIsEqualPower)
{
    // The wet path returns half the input, so output = dry share + wet share / 2.
    for (const float percent : { 0.0f, 50.0f, 100.0f })
    {
        const double q = percent / 100.0 * M_PI / 2.0;
        auto engine = makeTestEngine (nello::test::earlyOnlyData (64, 0.5f));
        // At 0 % the early share is cos (0) = 1, so the wet path is the response's 0.5 and nothing
        // else.
        engine->setEarlyLate (0.0f);
        engine->setDryWet (percent);
        const auto [left, right] = settled (*engine, 1.0f, 1.0f);
        // The expected values are 1 at 0 %, 0.7071 + 0.3536 = 1.0607 at 50 % and 0.5 at 100 %.
        EXPECT_NEAR (left, std::cos (q) + 0.5 * std::sin (q), 1e-5) << percent;
        EXPECT_NEAR (right, left, 1e-7) << percent;
    }
}

TEST (Engine, StereoWidthMixesTheLateSides)
{
    // Left input only: the cross-feed gives L = 0.65 and R = 0.35 before the width stage.
    struct Case
    {
        float width;
        double w;
    };
    // w is the weight the width setting should lead to. It does not follow one straight line: from
    // -1 to 0 it rises by 0.5, from 0 to 1 by 0.3.
    for (const auto c : { Case { 0.0f, 0.5 }, Case { -1.0f, 0.0 }, Case { 1.0f, 0.8 } })
    {
        auto engine = makeTestEngine (nello::test::lateOnlyData (64));
        engine->setDryWet (100.0f);
        engine->setEarlyLate (100.0f);
        engine->setStereoWidth (c.width);
        const auto [left, right] = settled (*engine, 1.0f, 0.0f);
        // The two weights add up to 1, so L + R is kept while L - R is scaled by 2w. Width 0
        // leaves 0.65 and 0.35 as they are, width -1 gives 0.5 on both sides, and width 1 gives
        // 0.845 - 0.105 = 0.74 on the left and 0.26 on the right.
        EXPECT_NEAR (left, (0.5 + c.w) * 0.65 + (0.5 - c.w) * 0.35, 1e-5) << c.width;
        EXPECT_NEAR (right, (0.5 - c.w) * 0.65 + (0.5 + c.w) * 0.35, 1e-5) << c.width;
    }
}

TEST (Engine, DecayAndSizeSetTheDecayTotal)
{
    struct Case
    {
        float decay;
        float size;
        float total;
    };
    // The two settings add up in dB. Size 50 takes 12.5 dB off the -60 of the neutral setting and
    // size 150 gives 17 back, so decay 50 with size 50 is -120 - 12.5 = -132.5.
    const Case cases[] = {
        { 100.0f, 100.0f, -60.0f }, { 50.0f, 100.0f, -120.0f }, { 150.0f, 100.0f, -18.75f },
        { 100.0f, 50.0f, -72.5f },  { 100.0f, 150.0f, -43.0f }, { 50.0f, 50.0f, -132.5f },
    };
    auto engine = makeTestEngine ({});
    EXPECT_EQ (engine->getDecayTotal(), -60.0f);
    for (const auto& c : cases)
    {
        // One engine serves the whole table, so both values are set for each row; otherwise a row
        // would inherit a setting from the one before.
        engine->setDecay (c.decay);
        engine->setSize (c.size);
        EXPECT_FLOAT_EQ (engine->getDecayTotal(), c.total) << c.decay << " % decay, " << c.size << " % size";
    }
}

TEST (Engine, ReverbTimeFollowsTheDecay)
{
    ReverbIrData data = nello::test::lateOnlyData (96000); // 2 s at 48 kHz
    // The natural time equals the response's length, so the response falls by 60 dB of its own
    // over its 96000 samples. The decay total adds to that slope: at -60 dB it falls 120 dB over
    // the length and reaches 60 dB after 60 x 96000 / 120 = 48000 samples.
    data.rt60Ms = 2000.0f;
    auto engine = makeTestEngine (std::move (data));
    EXPECT_FLOAT_EQ (engine->getRt60(), 1.0f); // 96000 samples, shortened by -60 dB over 2 s: 48000

    engine->setDecay (150.0f); // -18.75 dB: 60 x 96000 / 78.75 = 73143 samples, 1523 ms
    EXPECT_FLOAT_EQ (engine->getRt60(), 1.523f);
    // 60 x 96000 / 180 = 32000 samples, which is 666.67 ms. The time is cut to whole milliseconds,
    // so rounding up to 0.667 would fail here.
    engine->setDecay (50.0f); // -120 dB: a third of the natural time, 666 ms after truncation
    EXPECT_FLOAT_EQ (engine->getRt60(), 0.666f);

    EXPECT_EQ (makeTestEngine ({})->getRt60(), 0.0f);
}

namespace
{
/** A late response whose only sample is its last one: a constant input then shows that sample's
    decay gain, block by block. */
class LateTapProbe
{
public:
    LateTapProbe (std::size_t responseLength, std::uint64_t blockSize)
        : n (blockSize),
          length (responseLength),
          engine (makeTestEngine (nello::test::lateOnlyData (responseLength, responseLength - 1), blockSize)),
          left (blockSize),
          right (blockSize)
    {
        // With the mix fully wet and fully late, a constant input of 1 comes out as the gain of
        // the tap alone.
        engine->setDryWet (100.0f);
        engine->setEarlyLate (100.0f);
    }

    /** Processes count blocks; blockEnd (k) then holds the last output sample of block k. */
    void run (std::size_t count)
    {
        float* channels[2] = { left.data(), right.data() };
        for (std::size_t i = 0; i < count; ++i)
        {
            // process works in place, so the buffers hold output after a call and must be set back
            // to 1 before the next one.
            std::fill (left.begin(), left.end(), 1.0f);
            std::fill (right.begin(), right.end(), 1.0f);
            engine->process (channels, n, false);
            ends.push_back (left.back());
        }
    }

    // Also the index of the next block to be processed, which is how the decay test marks where a
    // change starts.
    std::size_t blocksProcessed() const { return ends.size(); }
    // The output lags by one block, so block k leaves during call k + 1. Reading block k therefore
    // needs k + 2 calls; with fewer, at throws instead of returning a stray value.
    float blockEnd (std::size_t block) const { return ends.at (block + 1); }

    /** The gain the decay gives the response's last sample. */
    float gainAt (float db) const
    {
        std::vector<float> response (length, 0.0f);
        response.back() = 1.0f;
        // The expected gain comes from DecayProcessor itself, applied in one go to a response of
        // the same length. The tests thus check when and how completely the engine applies a
        // decay, not the shape of the curve.
        fenvox::kdsp::DecayProcessor (db).process ({ response.data(), response.size() });
        return response.back();
    }

    const std::uint64_t n;
    const std::size_t length;
    std::unique_ptr<Engine> engine;

private:
    std::vector<float> left, right;
    std::vector<float> ends;
};
} // namespace

TEST (Engine, TheTailIsTheLongerOfTheEarlyAndTheDelayedLateResponses)
{
    struct Case
    {
        const char* what;
        std::size_t early, late;
        float delayMs;
        double seconds;
    };
    // The late onset counts only in front of the late response: 960 + 48000 samples in the first
    // row, but exactly 2 s in the second, where the early part is longer. An onset of 500 ms is
    // held to the 6240 samples of the delay line.
    const Case cases[] = {
        { "late behind its delay", 4800, 48000, 20.0f, (960.0 + 48000.0) / rate },
        { "early longer", 96000, 48000, 20.0f, 2.0 },
        { "delay past the 130 ms line", 480, 48000, 500.0f, (6240.0 + 48000.0) / rate },
        { "no late part", 4800, 0, 20.0f, 0.1 },
        { "empty", 0, 0, 0.0f, 0.0 },
    };
    for (const auto& c : cases)
    {
        ReverbIrData data;
        data.first = { std::vector<float> (c.early, 0.1f), std::vector<float> (c.early, 0.1f) };
        data.second = data.first;
        data.third = { std::vector<float> (c.late, 0.1f), std::vector<float> (c.late, 0.1f) };
        data.delayMs = c.delayMs;
        EXPECT_DOUBLE_EQ (makeTestEngine (std::move (data))->getTailLengthSeconds(), c.seconds) << c.what;
    }
}

TEST (Engine, ItsFirstBlockSoundsAsTheSettledEngineDoesForEverySetting)
{
    // The values set before the first block are where a new engine starts: no glide from its
    // construction values. The settled engine meets its impulse after 0.5 s of silence, at the
    // same place in a block, so the two responses are the same sums.
    ReverbIrData data;
    data.first = { nello::test::noise (3000, 1), nello::test::noise (3000, 2) };
    data.second = { nello::test::noise (3000, 3), nello::test::noise (3000, 4) };
    data.third = { nello::test::noise (9600, 5), nello::test::noise (9600, 6) };
    data.delayMs = 12.0f;
    // 24576 is 384 blocks of 64 and 48 blocks of 512, so the later impulse falls on the first
    // sample of a block for both sizes, as the one at 0 does. Any other offset would change the
    // order of the sums and with it the last bits.
    constexpr std::size_t later = 24576, length = 4800;
    struct Case
    {
        const char* what;
        std::function<void (Engine&)> set;
    };
    // Each row after the first moves one stage off its construction value, so a glide that remains
    // at the start is reported under the setting that caused it.
    const Case cases[] = {
        { "construction values", [] (Engine&) {} },
        { "input level", [] (Engine& e) { e.setInputLevel (-20.0f); } },
        { "pre-delay", [] (Engine& e) { e.setPreDelay (30.0f); } },
        { "stereo width", [] (Engine& e) { e.setStereoWidth (-0.5f); } },
        { "dry/wet", [] (Engine& e) { e.setDryWet (100.0f); } },
        { "early/late", [] (Engine& e) { e.setEarlyLate (90.0f); } },
        { "decay", [] (Engine& e) { e.setDecay (60.0f); } },
        { "size", [] (Engine& e) { e.setSize (130.0f); } },
        { "distance", [] (Engine& e) { e.setDistance (40.0f); } },
        { "early equaliser",
          [] (Engine& e) {
              e.setEarlyEqEnabled (1);
              e.setEarlyEqPeakGain (6.0f);
          } },
        { "late equaliser",
          [] (Engine& e) {
              e.setLateEqEnabled (1);
              e.setLateEqLowShelfGain (-6.0f);
          } },
        { "wet equaliser",
          [] (Engine& e) {
              e.setWetEqEnabled (1);
              e.setWetEqHighShelfGain (-9.0f);
          } },
        { "output level", [] (Engine& e) { e.setOutputLevel (-30.0f); } },
    };
    for (const std::uint64_t n : { 64u, 512u })
        for (const auto& c : cases)
        {
            // Builds a new engine for each impulse and returns its response with the waiting time
            // and the latency removed, so that index 0 is the first sample the impulse can reach.
            const auto responseTo = [&] (std::size_t position) {
                auto engine = makeTestEngine (data, n);
                c.set (*engine);
                // Both runs apply the setting and finishSetUp before their first sample, so they
                // differ only in how long the engine has run when the impulse arrives.
                engine->finishSetUp();
                const auto input = nello::test::impulse (later + length + n, position);
                auto out = nello::test::run (*engine, { input, input }, n);
                // For the later impulse 24576 + n samples are dropped from 24576 + 4800 + n, which
                // leaves exactly the 4800 wanted; for the one at 0 the resize cuts off the
                // surplus.
                out.left.erase (out.left.begin(), out.left.begin() + static_cast<std::ptrdiff_t> (position + n));
                out.left.resize (length);
                return out.left;
            };
            const auto first = responseTo (0), settled = responseTo (later);
            // Gives the index of the first unequal sample, or 4800 when the responses are
            // identical, so a failure tells where the two part. The comparison is exact, and both
            // vectors have the same length, which the three-iterator form of mismatch needs.
            const auto differing = std::mismatch (first.begin(), first.end(), settled.begin()).first - first.begin();
            EXPECT_EQ (differing, static_cast<std::ptrdiff_t> (length))
                << "first differing sample; " << c.what << ", N " << n;
        }
}

TEST (Engine, ADecaySetBeforeTheFirstBlockIsShapedWhereTheEngineIsBuilt)
{
    LateTapProbe probe (256, 256);
    probe.engine->setDecay (50.0f); // -120 dB: what an engine handler applies while it is built
    // blockEnd (2) is read from the fourth call, so four is the least that works. It is sample 767
    // of the output without its lag, past the 480 samples of a 10 ms glide.
    probe.run (4);
    // Block 2 is past every 10 ms glide; unshaped it would read 1, shaped at -60 dB 0.001.
    EXPECT_NEAR (probe.blockEnd (2), probe.gainAt (-120.0f), 1e-6f);
}

TEST (Engine, ADecayChangeIsSpreadOverOneIntervalAndSoundsInFullWithinItAtMostEvery50Milliseconds)
{
    // 50 ms at 48 kHz is 2400 samples: an interval of 38 blocks of 64, 10 of 256, 3 of 1024. The
    // change is shaped in equal slices; the block that shapes the last slice starts to sound with
    // it, and the late stage's segments (which play their results over 512 samples) follow within
    // switchBlocks more, all within the interval. A second change waits until a whole interval has
    // passed.
    struct Case
    {
        std::uint64_t n;
        std::size_t length;
        std::size_t shapingBlocks;
        std::size_t switchBlocks;
        std::size_t intervalBlocks;
    };
    // In these rows switchBlocks is 512 / n - 1: 7 for blocks of 64 and 1 for blocks of 256. It is
    // 0 where a block is longer than 512 samples and where the whole response fits into one block.
    for (const auto c : { Case { 256, 256, 1, 0, 10 }, Case { 64, 2560, 27, 7, 38 }, Case { 64, 48000, 37, 7, 38 },
                          Case { 256, 48000, 10, 1, 10 }, Case { 1024, 48000, 3, 0, 3 } })
    {
        SCOPED_TRACE (testing::Message() << "N " << c.n << ", " << c.length << " samples");
        LateTapProbe probe (c.length, c.n);
        EXPECT_EQ (probe.engine->getShapingBlockCount(), c.shapingBlocks);
        // The blocks that shape slices. The last of them is the first in which the new decay may
        // be heard.
        const auto staging = c.shapingBlocks - c.switchBlocks;

        // The tap is the response's last sample, so the constant input must run for the full
        // length before it sounds. The further 2400 samples let one interval go by, so the first
        // change can start at once. With blocks of 256 and 48000 samples this is 198 blocks.
        probe.run ((c.length + 2400) / c.n + 2);
        const auto first = probe.blocksProcessed();
        probe.engine->setDecay (150.0f); // -18.75 dB
        probe.run (1);
        probe.engine->setDecay (50.0f); // -120 dB, while the first change is being shaped
        // The second change ends at block first + intervalBlocks + shapingBlocks - 1, and reading
        // that block takes one call more because of the lag.
        probe.run (c.intervalBlocks + c.shapingBlocks + 2);

        // The totals that decay 100, 150 and 50 give at the neutral size.
        const auto old = probe.gainAt (-60.0f), changed = probe.gainAt (-18.75f), second = probe.gainAt (-120.0f);
        // Follows one change that starts at block start. For blocks of 64 and 48000 samples the
        // old gain must hold up to start + 28, blocks start + 29 to start + 35 may show either
        // gain, and start + 36 must show the new one.
        const auto expectFromTo = [&probe, staging, &c] (std::size_t start, float before, float after) {
            EXPECT_NEAR (probe.blockEnd (start - 1), before, 1e-5f);
            // With a single staging block the one before it is start - 1, which is checked above.
            if (staging > 1)
            {
                EXPECT_NEAR (probe.blockEnd (start + staging - 2), before, 1e-5f) << "the old responses play on";
            }
            for (auto block = start + staging - 1; block + 1 < start + c.shapingBlocks; ++block)
            {
                // Switching segment by segment: never anything but the one or the other.
                const auto value = probe.blockEnd (block);
                EXPECT_TRUE (std::abs (value - before) < 1e-5f || std::abs (value - after) < 1e-5f) << block - start;
            }
            EXPECT_NEAR (probe.blockEnd (start + c.shapingBlocks - 1), after, 1e-5f);
        };
        expectFromTo (first, old, changed);
        EXPECT_NEAR (probe.blockEnd (first + c.intervalBlocks - 1), changed, 1e-5f);
        // The second change was requested one block after the first, yet it must start a whole
        // interval after it: with blocks of 64 at block first + 38.
        expectFromTo (first + c.intervalBlocks, changed, second);
    }
}

TEST (Engine, ADecayChangeWhileBypassedTakesAsManyBlocksAsWhilePlaying)
{
    // An engine that has only run bypassed (a project opened or a reverb chosen while bypassed)
    // spreads its re-shaping over the same blocks, and a second change within 50 ms waits as long.
    struct Case
    {
        std::uint64_t n;
        std::size_t length;
        std::size_t stagingBlocks;
        std::size_t intervalBlocks;
    };
    for (const auto c : { Case { 64, 48000, 30, 38 }, Case { 256, 48000, 9, 10 }, Case { 1024, 48000, 3, 3 } })
    {
        // Indexed by the bypass flag: 0 for playing, 1 for bypassed.
        std::size_t blocks[2] {};
        for (const bool bypass : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "N " << c.n << (bypass ? ", bypassed" : ", playing"));
            auto engine = makeTestEngine (nello::test::lateOnlyData (c.length), c.n);
            std::vector<float> left (c.n), right (c.n);
            float* channels[2] = { left.data(), right.data() };
            // More than one interval passes before the first change, so its count holds shaping
            // alone and no waiting.
            for (std::size_t i = 0; i < c.intervalBlocks + 1; ++i)
                engine->process (channels, c.n, bypass);

            const auto countBlocksUntilShaped = [&] {
                std::size_t count = 0;
                // The limit turns a re-shaping that does not end into a failed count instead of an
                // endless loop.
                for (; engine->isReshaping() && count < 1000; ++count)
                    engine->process (channels, c.n, bypass);
                return count;
            };
            engine->setDecay (150.0f);
            EXPECT_EQ (countBlocksUntilShaped(), c.stagingBlocks);
            engine->setDecay (50.0f);
            blocks[bypass] = countBlocksUntilShaped();
            // The second change is requested as soon as the first is shaped, so it waits for the
            // rest of the interval and then takes its own blocks. With blocks of 64 that is 38 -
            // 30 = 8 waiting and 30 shaping, 38 in total.
            EXPECT_EQ (blocks[bypass], c.intervalBlocks);
        }
        EXPECT_EQ (blocks[true], blocks[false]) << "N " << c.n;
    }
}

TEST (Engine, MetersReadMinus150ForSilenceAndZeroForAFullScaleSquare)
{
    auto engine = makeTestEngine ({});
    engine->setDryWet (0.0f); // the output is the input itself
    // Reads the meters anew at each call and expects level and peak of both channels, at the input
    // and at the output, to agree.
    const auto expectAll = [&engine] (float db, const char* when) {
        for (const auto& levels : { engine->getInputLevels(), engine->getOutputLevels() })
            for (const auto& level : { levels.first, levels.second })
            {
                EXPECT_NEAR (level.level, db, 1e-4f) << when;
                EXPECT_NEAR (level.peak, db, 1e-4f) << when;
            }
    };
    expectAll (-150.0f, "before the first block");

    nello::test::run (*engine, nello::test::constant (48000, 0.0f, 0.0f), 256);
    expectAll (-150.0f, "after silence");

    Stereo square { std::vector<float> (48000), std::vector<float> (48000) };
    // The sign changes every 50 samples, but the magnitude stays at 1, so level and peak must both
    // read 0 dB.
    for (std::size_t i = 0; i < square.left.size(); ++i)
        square.left[i] = square.right[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;
    nello::test::run (*engine, square, 256);
    expectAll (0.0f, "after a full-scale square");
}

TEST (Engine, InputLevelScalesTheSignalBeforeTheMeters)
{
    auto engine = makeTestEngine ({});
    engine->setInputLevel (-6.0f);
    nello::test::run (*engine, nello::test::constant (48000, 1.0f, 1.0f), 256); // past the 1 s peak hold
    const auto [left, right] = settled (*engine, 1.0f, 1.0f);
    // -6 dB is a factor of 0.5012, so the expected output is 0.7071 x 0.5012 = 0.3544.
    EXPECT_NEAR (left, evenMix * std::pow (10.0f, -6.0f / 20.0f), 1e-6f);
    EXPECT_NEAR (engine->getInputLevels().second.peak, -6.0f, 1e-4f);
    engine->setOutputLevel (-6.0f);
    // The output level multiplies what was measured before: 0.3544 x 0.5012 = 0.1776.
    EXPECT_NEAR (settled (*engine, 1.0f, 1.0f).second, right * std::pow (10.0f, -6.0f / 20.0f), 1e-6f);
}

TEST (Engine, SurvivesEveryShapeOfResponsesAFileCanHold)
{
    using Check = std::function<void (Engine&)>;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // Late signal, left input only, impulse after every glide has settled.
    const auto lateArrival = [] (Engine& engine) {
        engine.setDryWet (100.0f);
        engine.setEarlyLate (100.0f);
        auto input = nello::test::constant (48000, 0.0f, 0.0f);
        input.left[24000] = 1.0f;
        const auto out = nello::test::run (engine, input, 256);
        // Earlier calls' signal is still leaving the queue at the start, so look after the impulse.
        const auto peak = std::max_element (out.left.begin() + 24000, out.left.end(),
                                            [] (float a, float b) { return std::abs (a) < std::abs (b); });
        return static_cast<std::int64_t> (peak - out.left.begin()) - 24000 - 256;
    };

    // shape changes the sound base data built in the loop below, the two lengths are what the
    // engine must report for the result, and check then runs on the same engine after it has
    // played noise.
    struct Case
    {
        const char* name;
        std::function<void (ReverbIrData&)> shape;
        std::uint64_t earlyLength;
        std::uint64_t lateLength;
        Check check;
    };
    const Case cases[] = {
        { "a second channel longer than first channel 0",
          [] (ReverbIrData& d) {
              d.first = { nello::test::impulse (300, 0, 0.0f), nello::test::impulse (300, 0, 0.0f) };
              // The early length is the longest of the four channels, 700, although the others
              // have 300 and 500 samples. This channel carries the right input to the left output,
              // which the check uses to find sample 650.
              d.second = { nello::test::impulse (700, 650), nello::test::impulse (500, 0, 0.0f) };
          },
          700, 64,
          [] (Engine& engine) {
              // The cross response's late sample at 650 must still sound: it is padded, never cut.
              engine.setDryWet (100.0f);
              engine.setEarlyLate (0.0f);
              auto input = nello::test::constant (48000, 0.0f, 0.0f);
              input.right[24000] = 1.0f;
              const auto out = nello::test::run (engine, input, 256);
              const auto peak = std::max_element (out.left.begin() + 24000, out.left.end());
              EXPECT_EQ (peak - out.left.begin(), 24000 + 256 + 650);
              EXPECT_GT (*peak, 0.5f);
          } },
        { "a third channel 1 longer than channel 0",
          [] (ReverbIrData& d) {
              d.third = { nello::test::impulse (64, 0), nello::test::impulse (400, 399) };
          },
          64, 400,
          [] (Engine& engine) {
              // The right side's response keeps its last sample.
              engine.setDryWet (100.0f);
              engine.setEarlyLate (100.0f);
              // At the construction decay of -60 dB the last sample would shrink to about 0.001;
              // -18.75 dB leaves about 0.115. The change has 24000 samples of silence to be shaped
              // in before the impulse.
              engine.setDecay (150.0f);
              auto input = nello::test::constant (48000, 0.0f, 0.0f);
              input.right[24000] = 1.0f;
              const auto out = nello::test::run (engine, input, 256);
              const auto peak = std::max_element (out.right.begin() + 24100, out.right.end());
              EXPECT_EQ (peak - out.right.begin(), 24000 + 256 + 399);
          } },
        { "missing channels",
          [] (ReverbIrData& d) {
              // Each part keeps at least one channel of 64 samples, or for the early part one of
              // its four, so both lengths stay 64. The finite-output loop is the real test here.
              d.first[1].clear();
              d.second = {};
              d.third[1].clear();
          },
          64, 64, [] (Engine&) {} },
        { "no responses at all", [] (ReverbIrData& d) { d = {}; }, 0, 0,
          [] (Engine& engine) {
              const auto input = ramps (4096);
              const auto out = nello::test::run (engine, input, 256);
              EXPECT_FLOAT_EQ (out.left[3000], evenMix * input.left[3000 - 256]);
              EXPECT_EQ (engine.getRt60(), 0.0f);
          } },
        { "a late onset beyond the 130 ms line", [] (ReverbIrData& d) { d.delayMs = 500.0f; }, 64, 64,
          [&] (Engine& engine) { EXPECT_EQ (lateArrival (engine), 6240); } },
        { "a negative late onset", [] (ReverbIrData& d) { d.delayMs = -20.0f; }, 64, 64,
          [&] (Engine& engine) { EXPECT_EQ (lateArrival (engine), 0); } },
        { "undefined timings",
          [nan] (ReverbIrData& d) {
              d.delayMs = nan;
              // An undefined reverb time is reported as 0, the same value as for an engine without
              // responses.
              d.rt60Ms = nan;
          },
          64, 64,
          [&] (Engine& engine) {
              EXPECT_EQ (engine.getRt60(), 0.0f);
              EXPECT_EQ (lateArrival (engine), 0);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ReverbIrData data = nello::test::lateOnlyData (64);
        // The base early part passes left to left and right to right and has silent cross
        // responses; each case replaces just what it is about.
        data.first = { nello::test::impulse (64, 0), nello::test::impulse (64, 0, 0.0f) };
        data.second = { nello::test::impulse (64, 0, 0.0f), nello::test::impulse (64, 0) };
        data.rt60Ms = 1000.0f;
        c.shape (data);
        auto engine = makeTestEngine (std::move (data));
        EXPECT_EQ (engine->getEarlyResponseLength(), c.earlyLength);
        EXPECT_EQ (engine->getLateResponseLength(), c.lateLength);

        // The noise runs ahead of the check, so the checks start on an engine with signal still
        // inside and must place their impulse well after it.
        const auto out = nello::test::run (*engine, { nello::test::noise (9600, 3), nello::test::noise (9600, 4) },
                                           256);
        for (std::size_t t = 0; t < out.left.size(); ++t)
            ASSERT_TRUE (std::isfinite (out.left[t]) && std::isfinite (out.right[t])) << t;
        c.check (*engine);
    }
}

TEST (Engine, LateOnsetDelayOfTheFileDelaysTheLateSignal)
{
    ReverbIrData data = nello::test::lateOnlyData (64);
    data.delayMs = 20.0f;
    auto engine = makeTestEngine (std::move (data));
    engine->setDryWet (100.0f);
    engine->setEarlyLate (100.0f);
    auto input = nello::test::constant (48000, 0.0f, 0.0f);
    input.left[24000] = 1.0f;
    const auto out = nello::test::run (*engine, input, 256);
    const auto peak = std::max_element (out.left.begin(), out.left.end());
    // 20 ms of onset is 960 samples, so the peak is due at 24000 + 256 + 960 = 25216. This engine
    // has played nothing before, so the search can cover the whole output.
    EXPECT_EQ (peak - out.left.begin(), 24000 + 256 + 960);
}

TEST (Engine, RejectsABlockSizeOfZero)
{
    // The message is part of what is tested, which is why the exception is caught here by hand. An
    // exception of another type passes this handler and fails the test.
    try
    {
        Engine engine (rate, 0, ReverbIrData {});
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ (e.what(), "Engine: block size must be at least 1");
    }
}

TEST (Engine, AMissingFileGivesASilentReverb)
{
    // A path that cannot be read must still give a usable engine: not null, with empty responses,
    // passing the dry share. Output 1000 is input 744, so 0.7071 x 0.744.
    auto engine = makeEngine (rate, 256, "/nonexistent/folder/reverb.dat");
    ASSERT_NE (engine, nullptr);
    EXPECT_EQ (engine->getRt60(), 0.0f);
    EXPECT_EQ (engine->getEarlyResponseLength(), 0u);
    const auto input = ramps (2048);
    const auto out = nello::test::run (*engine, input, 256);
    EXPECT_FLOAT_EQ (out.left[1000], evenMix * input.left[1000 - 256]);
}

TEST (Engine, NonFiniteInputSamplesCountAsSilence)
{
    // Called once for the engine under test and once for its reference; the exact comparison needs
    // both calls to return the same responses.
    const auto noisyData = [] {
        ReverbIrData data;
        data.first = { nello::test::noise (700, 1), nello::test::noise (700, 2) };
        data.second = { nello::test::noise (700, 3), nello::test::noise (700, 4) };
        data.third = { nello::test::noise (3000, 5), nello::test::noise (3000, 6) };
        data.rt60Ms = 800.0f;
        data.delayMs = 3.0f;
        return data;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        float value;
        bool left, right, bypass;
    };
    const Case cases[] = {
        { "one NaN on the left", nan, true, false, false },
        { "infinity on the right", inf, false, true, false },
        { "minus infinity on both sides", -inf, true, true, false },
        { "NaN while bypassed", nan, true, true, true },
    };
    // Two neighbouring samples and the last sample of the sixteenth block of 256.
    const std::size_t positions[] = { 1000, 1001, 4095 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const Stereo clean { nello::test::noise (8192, 11), nello::test::noise (8192, 12) };
        // The reference holds 0 wherever the other signal holds the non-finite value, and is equal
        // to it elsewhere.
        auto hostile = clean, reference = clean;
        for (const auto at : positions)
        {
            if (c.left)
                hostile.left[at] = c.value, reference.left[at] = 0.0f;
            if (c.right)
                hostile.right[at] = c.value, reference.right[at] = 0.0f;
        }
        auto engine = makeTestEngine (noisyData());
        auto referenceEngine = makeTestEngine (noisyData());
        // Calls of 100 do not divide the block of 256, so blocks are put together from parts of
        // several calls.
        const auto out = nello::test::run (*engine, hostile, 100, c.bypass);
        const auto expected = nello::test::run (*referenceEngine, reference, 100, c.bypass);
        // Identical to the run with silence there: nothing of the hostile samples stayed anywhere.
        for (std::size_t i = 0; i < out.left.size(); ++i)
        {
            // The equality checks alone would let the same infinity pass in both outputs.
            ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << "sample " << i;
            ASSERT_EQ (out.left[i], expected.left[i]) << "sample " << i;
            ASSERT_EQ (out.right[i], expected.right[i]) << "sample " << i;
        }
    }

    auto engine = makeTestEngine (noisyData());
    auto left = nello::test::noise (512, 13), right = nello::test::noise (512, 14);
    left[7] = nan;
    right[300] = -inf;
    float* channels[2] = { left.data(), right.data() };
    // Replacing the bad samples must not cost an allocation or a lock either; the 512 samples
    // complete two blocks within the checked call.
    EXPECT_REALTIME_SAFE (engine->process (channels, 512, false));
}

TEST (Engine, ProcessAndEverySetterAreRealtimeSafe)
{
    ReverbIrData data;
    data.first = { nello::test::noise (3000, 1), nello::test::noise (3000, 2) };
    data.second = { nello::test::noise (3000, 3), nello::test::noise (3000, 4) };
    data.third = { nello::test::noise (9000, 5), nello::test::noise (9000, 6) };
    data.rt60Ms = 1500.0f;
    data.delayMs = 12.0f;
    auto engine = makeTestEngine (std::move (data));
    auto signal = nello::test::noise (2048, 9);
    auto other = nello::test::noise (2048, 10);
    float* channels[2] = { signal.data(), other.data() };
    // The calls below go through the interface, so the functions checked are the ones its users
    // reach.
    IEngine& face = *engine;

    EXPECT_REALTIME_SAFE ({
        face.setInputLevel (-3.0f);
        face.setPreDelay (40.0f);
        face.setStereoWidth (0.5f);
        face.setDryWet (70.0f);
        face.setEarlyLate (30.0f);
        face.setDecay (80.0f);
        face.setSize (120.0f);
        face.setDistance (20.0f);
        face.setEarlyEqEnabled (1);
        face.setEarlyEqLowShelfFrequency (200.0f);
        face.setEarlyEqLowShelfGain (3.0f);
        face.setEarlyEqPeakFrequency (1000.0f);
        face.setEarlyEqPeakGain (-3.0f);
        face.setEarlyEqHighShelfFrequency (8000.0f);
        face.setEarlyEqHighShelfGain (2.0f);
        face.setLateEqEnabled (1);
        face.setLateEqLowShelfFrequency (200.0f);
        face.setLateEqLowShelfGain (3.0f);
        face.setLateEqPeakFrequency (1000.0f);
        face.setLateEqPeakGain (-3.0f);
        face.setLateEqHighShelfFrequency (8000.0f);
        face.setLateEqHighShelfGain (2.0f);
        face.setWetEqEnabled (1);
        face.setWetEqLowShelfFrequency (200.0f);
        face.setWetEqLowShelfGain (3.0f);
        face.setWetEqPeakFrequency (1000.0f);
        face.setWetEqPeakGain (-3.0f);
        face.setWetEqHighShelfFrequency (8000.0f);
        face.setWetEqHighShelfGain (2.0f);
        face.setOutputLevel (-1.0f);
    });
    // The decay change above is shaped slice by slice in these blocks.
    EXPECT_REALTIME_SAFE (for (int i = 0; i < 40; ++i) face.process (channels, 64, false));
    // 2048 samples make eight blocks in one call.
    EXPECT_REALTIME_SAFE (face.process (channels, 2048, false)); // longer than a block
    EXPECT_REALTIME_SAFE (face.process (channels, 256, true));
    // A bypassed engine shapes its decay too. The 40 blocks are well over the ten that an interval
    // takes at this size, so the change is shaped within the checked stretch.
    EXPECT_REALTIME_SAFE (face.setDecay (120.0f); for (int i = 0; i < 40; ++i) face.process (channels, 256, true));
    EXPECT_REALTIME_SAFE ({
        (void) face.getInputLevels();
        (void) face.getOutputLevels();
        (void) face.getRt60();
    });
}

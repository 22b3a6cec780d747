/*
 * Builds delay stages through the two factory functions and checks the delay they aim for, the
 * glide towards a new delay, and the gain that comes with distance. The glide tests push a
 * counting ramp through the stage in place, so each output value names the input sample it came
 * from. The stage keeps its line and glide between blocks, which is why the order of setter,
 * process and query calls matters within a test.
 */
#include "plugin/engine/DelayStage.h"

#include "dsp/Units.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

using namespace fenvox::reverb::engine;

namespace
{
// The stages are made for this block size and process gets exactly this many samples per call. It
// is 5 ms at 48 kHz and divides the test lengths: 4800 samples are 20 blocks, 2400 are 10.
constexpr std::uint64_t blockSize = 240;

// Stages come from factory functions as raw pointers and must go back through freeDelayStage, so
// the default delete of unique_ptr would be the wrong release.
struct StageDeleter
{
    void operator() (DelayStage* s) const noexcept { freeDelayStage (s); }
};
using StagePtr = std::unique_ptr<DelayStage, StageDeleter>;

StagePtr lateOnset (double rate, DelaySettings settings = { 0.0f, 100.0f, 0.0f })
{
    return StagePtr (makeLateOnsetDelayStage (rate, blockSize, fenvox::kdsp::msToSamples (rate, 130.0f), settings));
}

StagePtr preDelay (double rate, DelaySettings settings = { 0.0f, 100.0f, 0.0f })
{
    return StagePtr (makePreDelayStage (rate, blockSize, fenvox::kdsp::msToSamples (rate, 550.0f), settings));
}

/** Feeds 1, 2, 3 ... through the stage and returns the delay each output sample had. */
std::vector<float> observedDelays (DelayStage& stage, std::size_t length)
{
    // Sample i holds i + 1, so 0 stays free to mean that nothing has arrived yet; such samples are
    // reported as -1. An output of 6 at index 10 gives 11 - 6 = 5 samples of delay.
    std::vector<float> signal (length);
    std::iota (signal.begin(), signal.end(), 1.0f);
    // Only whole blocks are processed. With a length that is no multiple of blockSize the rest
    // would keep its input values and read as a delay of 0.
    for (std::size_t start = 0; start + blockSize <= length; start += blockSize)
        process (stage, signal.data() + start, blockSize);
    std::vector<float> delays (length);
    for (std::size_t i = 0; i < length; ++i)
        delays[i] = signal[i] == 0.0f ? -1.0f : static_cast<float> (i + 1) - signal[i];
    return delays;
}
} // namespace

TEST (DelayStage, DelayIsTheBaseDelayPlusTheSizeAndDistanceExtraWithinTheLine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        bool late;
        double rate;
        DelaySettings settings;
        float samples;
    };
    // At 48 kHz one millisecond is 48 samples: 10 ms give 480, and the lines end at 130 x 48 =
    // 6240 and 550 x 48 = 26400, where longer requests stop. Negative and NaN base delays count as
    // 0.
    const Case cases[] = {
        { true, 48000.0, { 10.0f, 100.0f, 0.0f }, 480.0f },     // neutral size and distance
        { true, 48000.0, { 10.0f, 140.0f, 0.0f }, 960.0f },     // +10 ms from size 140
        { true, 48000.0, { 10.0f, 100.5f, 0.0f }, 480.0f },     // below 101: nothing added
        { true, 48000.0, { 0.0f, 100.0f, 100.0f }, 120.0f },    // distance 100: +2.5 ms
        { false, 44100.0, { 500.0f, 100.0f, 0.0f }, 22050.0f }, // the longest pre-delay parameter
        { true, 48000.0, { 200.0f, 100.0f, 0.0f }, 6240.0f },   // a file's onset beyond the 130 ms line
        { false, 48000.0, { 540.0f, 200.0f, 0.0f }, 26400.0f }, // size pushing past the 550 ms line
        { true, 48000.0, { -5.0f, 100.0f, 0.0f }, 0.0f },       { true, 48000.0, { nan, 100.0f, 0.0f }, 0.0f },
    };
    for (const auto& c : cases)
    {
        // The settings go in at construction and the delay is read before a block has run, so this
        // is the target delay and no glide is involved.
        auto stage = c.late ? lateOnset (c.rate, c.settings) : preDelay (c.rate, c.settings);
        EXPECT_EQ (computeDelaySamples (*stage), c.samples)
            << c.settings.baseDelayMs << " ms, size " << c.settings.size << ", distance " << c.settings.distance;
    }
}

TEST (DelayStage, LateOnsetGlidesToItsDelayOverFiftyMilliseconds)
{
    auto stage = lateOnset (48000.0);
    // 20 ms are 960 samples, reached in 2400 steps of 0.4 from the initial delay of 0.
    setBaseDelay (*stage, 20.0f);
    const auto delays = observedDelays (*stage, 4800);

    EXPECT_EQ (delays[10], 5.0f); // 11 steps of 960 / 2400, rounded up
    // 1200 steps of 0.4 make 480; the tolerance of one sample leaves room for the rounding to
    // whole samples.
    EXPECT_NEAR (delays[1199], 480.0f, 1.0f);
    EXPECT_EQ (delays[2399], 960.0f);
    for (std::size_t i = 1; i < 2400; ++i)
        ASSERT_GE (delays[i], delays[i - 1]) << i;
    for (std::size_t i = 2399; i < delays.size(); ++i)
        ASSERT_EQ (delays[i], 960.0f) << i;
}

TEST (DelayStage, PreDelayGlidesOverTenMillisecondsAndAppliesTheDistanceGain)
{
    auto stage = preDelay (48000.0);
    setBaseDelay (*stage, 5.0f);
    const auto delays = observedDelays (*stage, 2400);
    EXPECT_EQ (delays[478], 240.0f); // 10 ms ramp = 479 samples
    // After 201 of 479 steps the delay is still on its way, so a jump straight to the target would
    // fail here.
    EXPECT_LT (delays[200], 240.0f);

    setDistance (*stage, 100.0f);
    std::vector<float> block (blockSize, 1.0f);
    // Process overwrites the block, hence the refill. The 20 blocks last 100 ms, enough for the
    // glide to end and for the counting ramp of the first part to leave the line.
    for (int i = 0; i < 20; ++i)
    {
        std::fill (block.begin(), block.end(), 1.0f);
        process (*stage, block.data(), blockSize);
    }
    EXPECT_EQ (block.back(), 1.5f);
    EXPECT_EQ (computeDelaySamples (*stage), 360.0f); // 5 ms + 2.5 ms
}

TEST (DelayStage, ProcessAndSettersAreRealtimeSafe)
{
    auto stage = preDelay (48000.0);
    std::vector<float> block (blockSize, 0.5f);
    EXPECT_REALTIME_SAFE ({
        setBaseDelay (*stage, 100.0f);
        setSize (*stage, 120.0f);
        setDistance (*stage, 10.0f);
        process (*stage, block.data(), blockSize);
    });
}

/*
 * Checks that a disabled EqSection returns its input bit for bit once a short fade is over, that
 * each setter moves the response of its band, and that switching is fit for the audio thread.
 * Sections start from flat settings, are changed through the setters and then process a signal in
 * place, block by block. Gains are read as the peak of the output's tail, after the fade and the
 * filters have settled.
 */
#include "plugin/engine/EqSection.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace fenvox::reverb::engine;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr std::uint64_t blockSize = 256;
constexpr std::size_t fadeSamples = 479; // 10 ms at 48 kHz

// All gains are 0 dB, so a section made from this leaves levels alone until a test calls a setter.
// The bands sit at 20 kHz, 1 kHz and 20 Hz.
constexpr EqSettings flat { 20000.0f, 0.0f, 1000.0f, 0.0f, 20.0f, 0.0f, 0 };

// Sections come from makeEqSection and must go back through freeEqSection, not delete; this lets a
// unique_ptr do so even when an ASSERT leaves the test early.
struct SectionDeleter
{
    void operator() (EqSection* s) const noexcept { freeEqSection (s); }
};
using SectionPtr = std::unique_ptr<EqSection, SectionDeleter>;

SectionPtr make (std::int32_t enabled)
{
    auto settings = flat;
    settings.enabled = enabled;
    return SectionPtr (makeEqSection (sampleRate, blockSize, settings));
}

// Only whole blocks are processed: of 600 samples the last 88 would come back untouched. The
// callers therefore pass multiples of blockSize.
std::vector<float> runBlocks (EqSection& section, std::vector<float> signal)
{
    for (std::size_t start = 0; start + blockSize <= signal.size(); start += blockSize)
        process (section, signal.data() + start, blockSize);
    return signal;
}

std::vector<float> probe (const std::function<float (std::size_t)>& wave, std::size_t length)
{
    std::vector<float> v (length);
    for (std::size_t i = 0; i < length; ++i)
        v[i] = wave (i);
    return v;
}

// Needs at least 480 samples, or the unsigned start index wraps. At 48 kHz those 480 samples hold
// ten full periods of 1 kHz, so the peak of the sine falls inside the window.
float settledAmplitude (const std::vector<float>& out)
{
    float peak = 0.0f;
    for (std::size_t i = out.size() - 480; i < out.size(); ++i)
        peak = std::max (peak, std::abs (out[i]));
    return peak;
}
} // namespace

TEST (EqSection, DisabledSectionPassesSamplesBitExactlyAfterItsFade)
{
    // Only the lowest byte of the flag counts, so 0x100 is "off".
    for (const std::int32_t off : { 0, 0x100, 0x7f00 })
    {
        auto section = make (off);
        std::mt19937 generator (7);
        std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
        // 4096 samples leave 3617 after the fade to compare exactly.
        std::vector<float> input (16 * blockSize);
        for (auto& x : input)
            x = distribution (generator);

        const auto output = runBlocks (*section, input);
        EXPECT_LT (std::abs (output[10]), std::abs (input[10])) << "the bypass path fades in";
        for (std::size_t i = fadeSamples; i < input.size(); ++i)
            ASSERT_EQ (output[i], input[i]) << "flag " << off << ", sample " << i;
    }
}

TEST (EqSection, EachSetterRetunesItsBandAtOnce)
{
    // 12 dB is a factor of about 3.98.
    const float boost = std::pow (10.0f, 12.0f / 20.0f);
    const auto dc = [] (std::size_t) { return 1.0f; };
    // Alternating signs give 24 kHz, the highest frequency this rate can carry.
    const auto nyquist = [] (std::size_t i) { return i % 2 == 0 ? 1.0f : -1.0f; };
    const auto sine1k = [] (std::size_t i) {
        return static_cast<float> (std::sin (2.0 * M_PI * 1000.0 * i / sampleRate));
    };

    // A shelf's gain shows at its far end (DC or Nyquist); a moved corner shows in the 1 kHz gain.
    struct Case
    {
        const char* name;
        std::function<void (EqSection&)> set;
        std::function<float (std::size_t)> wave;
        float lowest;
        float highest;
    };
    // The ranges are inclusive. The last case tells a moved peak from an unmoved one: left at 1
    // kHz it would give about 3.98 there, far above the limit of 2.
    const Case cases[] = {
        { "flat", [] (EqSection&) {}, sine1k, 0.999f, 1.001f },
        { "low shelf +12 dB", [] (EqSection& s) { setLowShelfGain (s, 12.0f); }, dc, 0.999f * boost, 1.001f * boost },
        { "low shelf moved to 100 Hz",
          [] (EqSection& s) {
              setLowShelfGain (s, 12.0f);
              setLowShelfFrequency (s, 100.0f);
          },
          sine1k, 1.0f, 1.3f },
        { "high shelf +12 dB", [] (EqSection& s) { setHighShelfGain (s, 12.0f); }, nyquist, 0.999f * boost,
          1.001f * boost },
        { "high shelf moved to 10 kHz",
          [] (EqSection& s) {
              setHighShelfGain (s, 12.0f);
              setHighShelfFrequency (s, 10000.0f);
          },
          sine1k, 1.0f, 1.3f },
        { "peak +12 dB at 1 kHz", [] (EqSection& s) { setPeakGain (s, 12.0f); }, sine1k, 0.98f * boost, 1.02f * boost },
        { "peak moved to 5 kHz",
          [] (EqSection& s) {
              setPeakGain (s, 12.0f);
              setPeakFrequency (s, 5000.0f);
          },
          sine1k, 1.0f, 2.0f },
    };
    for (const auto& c : cases)
    {
        // A fresh section for each case keeps one case's settings and filter memory out of the
        // next.
        auto section = make (1);
        c.set (*section);
        const auto amplitude = settledAmplitude (runBlocks (*section, probe (c.wave, 40 * blockSize)));
        EXPECT_GE (amplitude, c.lowest) << c.name;
        EXPECT_LE (amplitude, c.highest) << c.name;
    }
}

TEST (EqSection, SwitchingOnAndOffIsRealtimeSafe)
{
    auto section = make (0);
    // Allocated before the measured part, because the vector itself takes memory from the heap.
    std::vector<float> block (blockSize, 0.25f);
    EXPECT_REALTIME_SAFE ({
        setEnabled (*section, 1);
        setLowShelfGain (*section, 3.0f);
        setPeakFrequency (*section, 500.0f);
        process (*section, block.data(), blockSize);
        setEnabled (*section, 0);
        process (*section, block.data(), blockSize);
    });
}

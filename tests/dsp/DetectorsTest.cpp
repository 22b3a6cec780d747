/*
 * Tests a peak detector with a hold time and an RMS detector that works in fixed windows. Both
 * only read the samples and keep their state between calls, so a window may begin in one block and
 * finish in another. The table cases feed single samples and compare the reading after each one,
 * which pins down the exact sample where a reading changes.
 */
#include "dsp/PeakDetector.h"
#include "dsp/RmsDetector.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace fenvox::kdsp;

namespace
{
// Feeds one sample at a time and records the reading after each.
template <typename Detector, typename Reading>
std::vector<float> readings (Detector& detector, std::vector<float> input, Reading read)
{
    // The getter arrives as a pointer to member, so one helper serves both detectors. The input is
    // a copy, which leaves the tables untouched.
    std::vector<float> out;
    for (auto& x : input)
    {
        detector.process ({ &x, 1 });
        out.push_back ((detector.*read)());
    }
    return out;
}
} // namespace

TEST (PeakDetector, HoldsAPeakForTheWindowThenTakesTheCurrentMagnitude)
{
    struct Case
    {
        std::uint64_t window;
        std::vector<float> input;
        std::vector<float> held;
    };
    // The peak counts as the first sample of its window. With a window of 3, the 1.0 is read twice
    // and the third sample replaces it, even with 0.0. Windows of 1 and 0 both follow the
    // magnitude directly.
    const Case cases[] = {
        { 3, { 1.0f, 0.0f, 0.0f, 0.5f }, { 1.0f, 1.0f, 0.0f, 0.5f } },
        { 3, { -2.0f, 1.0f, 3.0f, 0.0f, 0.0f }, { 2.0f, 2.0f, 3.0f, 3.0f, 0.0f } }, // a larger peak restarts the hold
        { 1, { 1.0f, 0.25f, -0.5f }, { 1.0f, 0.25f, 0.5f } },
        { 0, { 1.0f, 0.25f }, { 1.0f, 0.25f } },
    };
    for (const auto& c : cases)
    {
        PeakDetector detector (c.window);
        EXPECT_EQ (detector.getPeak(), 0.0f);
        EXPECT_EQ (readings (detector, c.input, &PeakDetector::getPeak), c.held) << "window " << c.window;
    }
}

TEST (PeakDetector, ReadsWithoutChangingTheBlockAndCarriesStateAcrossBlocks)
{
    PeakDetector detector (4);
    std::vector<float> first { 0.1f, -0.9f };
    std::vector<float> second { 0.2f, 0.3f, 0.4f };
    detector.process ({ first.data(), first.size() });
    EXPECT_EQ (first, (std::vector<float> { 0.1f, -0.9f }));
    // -0.9 is the first of its four samples, so 0.2 and 0.3 are the second and third and the peak
    // still stands.
    detector.process ({ second.data(), 2 });
    EXPECT_FLOAT_EQ (detector.getPeak(), 0.9f);
    detector.process ({ second.data() + 2, 1 }); // the fourth sample after the peak replaces it
    EXPECT_FLOAT_EQ (detector.getPeak(), 0.4f);
}

TEST (RmsDetector, ReportsOnlyCompleteWindows)
{
    struct Case
    {
        std::uint64_t window;
        std::vector<float> input;
        std::vector<float> rms;
    };
    // A reading stays until the next window is full. With a window of 2, samples 3 and -4 give
    // sqrt((9 + 16) / 2) = sqrt(12.5), and the final 0.0 opens a window that never completes, so
    // 1.0 remains.
    const Case cases[] = {
        { 4, { 1.0f, 1.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f, 1.0f } },
        { 2, { 3.0f, -4.0f, 1.0f, 1.0f, 0.0f }, { 0.0f, std::sqrt (12.5f), std::sqrt (12.5f), 1.0f, 1.0f } },
        { 1, { -2.0f, 0.5f }, { 2.0f, 0.5f } },
    };
    for (const auto& c : cases)
    {
        RmsDetector detector (c.window);
        EXPECT_EQ (readings (detector, c.input, &RmsDetector::getRms), c.rms) << "window " << c.window;
    }
}

TEST (RmsDetector, WindowsSpanBlocks)
{
    RmsDetector detector (4);
    std::vector<float> samples { 2.0f, 2.0f, 2.0f, 2.0f, 0.0f };
    // Three samples leave the window of four unfinished, so the reading is still zero. The next
    // block's first sample completes it, and the 0.0 after that belongs to the following window.
    detector.process ({ samples.data(), 3 });
    EXPECT_EQ (detector.getRms(), 0.0f);
    detector.process ({ samples.data() + 3, 2 });
    EXPECT_EQ (detector.getRms(), 2.0f);
}

TEST (Detectors, AreRealtimeSafe)
{
    PeakDetector peak (48000);
    RmsDetector rms (3600);
    std::vector<float> block (512, 0.5f);
    EXPECT_REALTIME_SAFE (peak.process ({ block.data(), block.size() }); rms.process ({ block.data(), block.size() });
                          peak.process ({ nullptr, 0 }); rms.process ({ nullptr, 0 }));
}

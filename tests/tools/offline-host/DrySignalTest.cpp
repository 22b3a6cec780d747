#include "tools/offline-host/DrySignal.h"

#include <gtest/gtest.h>

#include <cmath>

using fenvox::offlinehost::makeDrySignal;

namespace
{
double windowDb (const juce::AudioBuffer<float>& signal, int start, int length)
{
    double sum = 0.0;
    for (int channel = 0; channel < signal.getNumChannels(); ++channel)
        for (int i = start; i < start + length; ++i)
            sum += (double) signal.getSample (channel, i) * signal.getSample (channel, i);
    const double rms = std::sqrt (sum / (length * signal.getNumChannels()));
    return rms > 0.0 ? 20.0 * std::log10 (rms) : -300.0;
}
} // namespace

// A note cut off while it still sounds is a click that a reverb smears into its tail, and that a
// listener would blame on the plug-in: the kick used to stop at -32 dBFS, the plucks mid-ring.
TEST (DrySignal, EveryNoteFadesToSilenceWithoutACut)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const auto signal = makeDrySignal (rate);
        ASSERT_EQ (signal.getNumChannels(), 2);
        ASSERT_EQ (signal.getNumSamples(), (int) (4.0 * rate));

        // 10 ms windows, 5 ms apart: longer than the lowest note's period, so a steady note
        // measures steadily; a cut drops by far more than any release.
        const int window = (int) (0.01 * rate), hop = window / 2;
        double previous = windowDb (signal, 0, window);
        double largestDrop = 0.0;
        for (int start = hop; start + window <= signal.getNumSamples(); start += hop)
        {
            const double level = windowDb (signal, start, window);
            if (previous > -60.0)
                largestDrop = std::max (largestDrop, previous - level);
            previous = level;
        }
        EXPECT_LT (largestDrop, 20.0) << "dB in 5 ms from above -60 dBFS";

        EXPECT_LT (windowDb (signal, (int) (3.7 * rate), (int) (0.3 * rate)), -299.0) << "the last 0.3 s are silent";
        EXPECT_GT (signal.getMagnitude (0, signal.getNumSamples()), 0.3f);
        EXPECT_LT (signal.getMagnitude (0, signal.getNumSamples()), 1.0f);
    }
}

/*
 * Checks the parts of a drawn spectrogram that can be judged by numbers: where axis ticks fall and
 * how they are labelled, how much of a decaying signal is shown, the size of the image, and the
 * order of the colours.
 */
#include "tools/offline-host/Figure.h"
#include "tools/offline-host/Spectrogram.h"

#include <gtest/gtest.h>

#include <cmath>

using fenvox::offlinehost::Figure;
using fenvox::offlinehost::Spectrogram;

TEST (Figure, TicksFallOnRoundValuesAndOctaves)
{
    EXPECT_EQ (Figure::linearTicks (0.0, 4.9, 10), (std::vector<double> { 0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5 }));
    // Ticks are multiples of the step, not offsets from the lower end: with a step of 20 the first
    // one inside the range is -80.
    EXPECT_EQ (Figure::linearTicks (-90.0, 0.0, 6), (std::vector<double> { -80, -60, -40, -20, 0 }));
    EXPECT_TRUE (Figure::linearTicks (1.0, 1.0, 5).empty());
    EXPECT_EQ (Figure::octaveTicks (20.0, 24000.0).front(), 31.25);
    // Doubling 31.25 nine times gives 16000; the next octave, 32000, lies beyond 24000.
    EXPECT_EQ (Figure::octaveTicks (20.0, 24000.0).back(), 16000.0);
    const std::pair<double, const char*> labels[] {
        { 31.25, "31.5" }, { 62.5, "63" }, { 125.0, "125" }, { 1000.0, "1k" }, { 16000.0, "16k" }
    };
    for (const auto& [hz, text] : labels)
        EXPECT_EQ (Figure::frequencyLabel (hz), text);
}

// The picture shows the signal and its tail down to -90 dB, not seconds of black after it.
TEST (Spectrogram, CropsToTheTailDownToMinus90Db)
{
    const double rate = 48000.0;
    juce::AudioBuffer<float> input (1, (int) rate), output (2, (int) (8.0 * rate));
    // A new AudioBuffer holds undefined samples, and the second half of the input is never
    // written.
    input.clear();
    output.clear();
    for (int i = 0; i < (int) (0.5 * rate); ++i)
        input.setSample (0, i, 0.5f * (float) std::sin (0.1 * i));
    // 60 dB per second from full scale: -90 dB after 1.5 s.
    for (int i = 0; i < output.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            output.setSample (channel, i, (float) (std::pow (10.0, -3.0 * i / rate) * (i % 2 == 0 ? 1.0 : -1.0)));

    const double shown = Spectrogram::shownSamples (input, output, rate) / rate;
    // The end lies 0.05 s after the point where the tail reaches -90 dB, far short of the 8 s
    // buffer.
    EXPECT_NEAR (shown, 1.55, 0.01);

    // The drawing itself, small and at a low rate to keep the test quick.
    juce::AudioBuffer<float> small (2, 8000);
    small.clear();
    small.setSample (0, 100, 1.0f);
    const auto image = Spectrogram::draw (small, small, 8000.0, "Test, 8000 Hz: settings");
    EXPECT_EQ (image.getWidth(), Spectrogram::width);
    EXPECT_GT (image.getHeight(), 2 * Spectrogram::panelHeight);
}

TEST (Spectrogram, ColourScaleRunsFromBlackToPaleYellow)
{
    EXPECT_LT (Spectrogram::heat (0.0f).getBrightness(), 0.05f);
    EXPECT_GT (Spectrogram::heat (1.0f).getBrightness(), 0.95f);
    // Starts below zero so that black, with luminance 0, passes the first strict comparison.
    float previous = -1.0f;
    for (float level = 0.0f; level <= 1.0f; level += 0.05f)
    {
        const auto colour = Spectrogram::heat (level);
        // Brightness is only the largest of the three channels, so a weighted sum is used to
        // compare how light the colours look.
        const float luminance = 0.2126f * colour.getFloatRed() + 0.7152f * colour.getFloatGreen()
                                + 0.0722f * colour.getFloatBlue();
        EXPECT_GT (luminance, previous) << "louder is always lighter, at " << level;
        previous = luminance;
    }
}

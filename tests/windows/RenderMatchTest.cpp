// The Windows module renders what the Linux module renders: the same dry signal, reverb and state
// through nello-render on both builds (scripts/test-windows), compared here sample by sample.
#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
juce::AudioBuffer<float> readWav (const char* variable)
{
    const auto path = juce::SystemStats::getEnvironmentVariable (variable, {});
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    juce::AudioBuffer<float> samples;
    if (path.isEmpty() || ! file.existsAsFile())
    {
        ADD_FAILURE() << variable << " names no file: " << path;
        return samples;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
    {
        ADD_FAILURE() << "not a WAV file: " << file.getFullPathName();
        return samples;
    }
    samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
    return samples;
}
} // namespace

TEST (WindowsRender, MatchesTheLinuxRenderToFloatRounding)
{
    const auto windowsRender = readWav ("NELLO_WINDOWS_RENDER");
    const auto linuxRender = readWav ("NELLO_LINUX_RENDER");
    ASSERT_EQ (windowsRender.getNumChannels(), 2);
    ASSERT_EQ (linuxRender.getNumChannels(), 2);
    ASSERT_EQ (windowsRender.getNumSamples(), linuxRender.getNumSamples());
    ASSERT_GT (windowsRender.getNumSamples(), 48000);

    float peak = 0.0f;
    float largestDifference = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
    {
        peak = juce::jmax (peak, linuxRender.getMagnitude (channel, 0, linuxRender.getNumSamples()));
        for (int i = 0; i < linuxRender.getNumSamples(); ++i)
            largestDifference = juce::jmax (largestDifference, std::abs (windowsRender.getSample (channel, i)
                                                                         - linuxRender.getSample (channel, i)));
    }

    // A reverb, not silence, and the same one: the two C runtimes' maths functions may differ in
    // their last bit, and FFT plans may sum in another order, which stays far below -100 dB.
    EXPECT_GT (peak, 0.01f);
    EXPECT_LE (largestDifference, 1.0e-5f * peak) << "peak " << peak;
    std::cout << "largest difference " << largestDifference << " at peak " << peak << std::endl;
}

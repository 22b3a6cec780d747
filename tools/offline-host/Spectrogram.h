#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace fenvox::offlinehost
{
/** Draws the spectrograms of the input (top) and the output (bottom) of a render into one image,
    with JUCE's software renderer, so no display is needed. Time runs left to right on a common
    scale (the longer signal sets the width); frequency rises upwards on a logarithmic scale from
    30 Hz to the Nyquist frequency; level maps -110 dB .. 0 dB (of a full-scale sine) through
    black, blue, red, yellow to white. Channels are summed to mono. */
class Spectrogram
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int panelHeight = 256;
    static constexpr int maxWidth = 1200;

    static juce::Image draw (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double sampleRate);

    /** Draws and writes the image as PNG; false when the file cannot be written. */
    static bool writePng (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                          double sampleRate, const juce::File& file);
};
} // namespace fenvox::offlinehost

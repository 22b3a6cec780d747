#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

namespace fenvox::offlinehost
{
/** An engineer's picture of a render: the spectrograms of the input (top) and the output (bottom)
    on a common time axis in seconds and a logarithmic frequency axis in Hz (20 Hz to the Nyquist
    frequency, octave ticks), with a dB colour scale (0 dB is a full-scale sine) and a title. Drawn
    with JUCE's software renderer, so no display is needed; channels are summed to mono.

    The time span is cropped to the signal plus its tail down to 90 dB below the output's peak.
    Frequency resolution follows the octave: each row is read from the shortest of four windows
    (about 170, 85, 43 and 21 ms) that still resolves it, so low notes are not smeared into blocks
    and transients in the treble stay sharp. */
class Spectrogram
{
public:
    static constexpr int width = 1200;
    static constexpr int panelHeight = 220;
    static constexpr double lowestHz = 20.0;
    static constexpr float floorDb = -120.0f;
    static constexpr double tailFloorDb = -90.0;

    /** title: the reverb's name, the rate and the settings, as the caller describes them. */
    static juce::Image draw (const juce::AudioBuffer<float>& input,
                             const juce::AudioBuffer<float>& output,
                             double sampleRate,
                             const juce::String& title);

    /** The samples shown: up to the last one within tailFloorDb of either signal's own peak, plus
        50 ms, at least 0.1 s (or the whole signal when shorter). */
    static int
    shownSamples (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double sampleRate);

    /** Draws and writes the image as PNG; false when the file cannot be written. */
    static bool writePng (const juce::AudioBuffer<float>& input,
                          const juce::AudioBuffer<float>& output,
                          double sampleRate,
                          const juce::String& title,
                          const juce::File& file);

    /** The colour of a level: 0 (floorDb) black through purple, red and orange to 1 (0 dB) pale yellow. */
    static juce::Colour heat (float level);
};
} // namespace fenvox::offlinehost

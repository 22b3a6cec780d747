#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace fenvox::offlinehost
{
/** One picture of a whole reverb set: for each reverb, the energy decay curves (Schroeder
    backward integration) of its impulse response through the plug-in in the octave bands from
    125 Hz to 8 kHz and over the whole band, side by side, each panel with the reverb time that
    the plug-in reports and the one measured from the response (T30 of the whole band). */
class DecayOverview
{
public:
    static constexpr std::array<double, 7> octaveCentresHz { 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0 };
    static constexpr int columns = 5;

    struct Entry
    {
        juce::String name;
        double reportedSeconds = 0.0;
        double measuredSeconds = 0.0;
        /** One point per millisecond, in dB against the total energy; the whole band first, then
            the octaves in the order of octaveCentresHz. */
        std::vector<std::vector<double>> curvesDb;
    };

    /** The entry of a response (any channel count, summed to mono) at the rate. The reported time
        is the reverb-time read-out at neutral decay of an engine built from reverbFile. */
    static Entry measure (const juce::String& name,
                          const juce::AudioBuffer<float>& response,
                          double rate,
                          const juce::File& reverbFile);

    /** "Concert Hall: reported 2.05 s, measured (T30) 2.07 s" */
    static juce::String describe (const Entry& entry);

    static juce::Image draw (const std::vector<Entry>& entries, double rate);

    /** False when the file cannot be written. */
    static bool writePng (const std::vector<Entry>& entries, double rate, const juce::File& file);
};
} // namespace fenvox::offlinehost

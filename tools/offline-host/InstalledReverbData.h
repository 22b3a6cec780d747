#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace fenvox::offlinehost
{
/** What the plug-in will find when it loads: the machine data folder it chooses by its own rule
    (the first folder of XDG_DATA_DIRS holding Fennick/OstraneNello) and, when the data there are
    complete, the reverbs and the sample rates it processes. A host checks these first, because the
    plug-in answers missing data or an unlisted rate with silence, not with an error. */
struct InstalledReverbData
{
    juce::File folder;
    juce::StringArray reverbNames;
    std::vector<double> sampleRates;

    /** Throws HostError naming the folders searched and how to provide the data when the bundle is
        missing, unreadable, incomplete or lists no reverb. */
    static InstalledReverbData find();

    bool processes (double sampleRate) const;

    /** "44100, 48000 and 96000 Hz" */
    juce::String describeRates() const;
};

/** "48000 Hz", "48000.500 Hz" */
juce::String rateText (double hz);
} // namespace fenvox::offlinehost

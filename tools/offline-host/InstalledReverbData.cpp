/*
 * Checks the reverb data on disk before a plug-in is used, and turns each problem into a HostError
 * that says how to supply the data. The find function goes from cheap to costly: bundle present,
 * bundle readable with entries and rates, then every reverb file available. Names and rates are
 * copied only after that, so a returned object lists at least one of each.
 */
#include "tools/offline-host/InstalledReverbData.h"

#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/data/ReverbDataLoading.h"
#include "tools/offline-host/HostError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fenvox::offlinehost
{
namespace
{
    const char* const bundleFileName = "available_reverb_bundle.dat";

    [[noreturn]] void noData (const juce::File& folder, const juce::String& problem)
    {
        // An empty variable counts as unset, and the message then names the default folders.
        const char* dirs = std::getenv ("XDG_DATA_DIRS");
        const juce::String searched = dirs != nullptr && *dirs != '\0'
                                          ? "XDG_DATA_DIRS=" + juce::String (dirs)
                                          : juce::String ("/usr/local/share:/usr/share (XDG_DATA_DIRS is not set)");
        throw HostError ("no reverb data found: " + problem.toStdString() + " in "
                         + folder.getFullPathName().toStdString()
                         + " (the plug-in looks for Fennick/OstraneNello below each folder of " + searched.toStdString()
                         + "); write the demo set with 'nello-data demo --out DIR/Fennick/OstraneNello' and run with"
                           " XDG_DATA_DIRS=DIR, or install it with scripts/install-plugin");
    }
} // namespace

InstalledReverbData InstalledReverbData::find()
{
    InstalledReverbData data;
    data.folder = reverb::getMachineDataFolder();
    const auto bundle = data.folder.getChildFile (bundleFileName);
    if (! bundle.existsAsFile())
        noData (data.folder, juce::String ("no ") + bundleFileName);

    const auto info = reverb::readReverbBundleInfo (bundle.getFullPathName().toStdString());
    if (info.entries.empty() || info.sampleRates.empty())
        noData (data.folder, bundleFileName + juce::String (" is unreadable or lists no reverb"));
    if (info.status != 0 || ! reverb::areAllReverbFilesAvailable (info, std::make_unique<reverb::FileSystemLocation>()))
        noData (data.folder, "the data are incomplete (a reverb's file is missing or there twice)");

    // The names are decoded explicitly as UTF-8, since a juce::String built from a plain char
    // pointer expects ASCII.
    for (const auto& entry : info.entries)
        data.reverbNames.add (juce::String::fromUTF8 (entry.name.c_str()));
    data.sampleRates = info.sampleRates;
    return data;
}

bool InstalledReverbData::processes (double sampleRate) const
{
    // An exact comparison: a rate of 44100.5 does not match a listed 44100.
    return std::find (sampleRates.begin(), sampleRates.end(), sampleRate) != sampleRates.end();
}

juce::String InstalledReverbData::describeRates() const
{
    juce::StringArray texts;
    for (const auto rate : sampleRates)
        texts.add (rateText (rate).upToFirstOccurrenceOf (" ", false, false));
    // Relies on at least one rate, which find ensures. The last is split off to follow "and"; a
    // single rate stands alone, as in "48000 Hz".
    const auto last = texts[texts.size() - 1];
    texts.remove (texts.size() - 1);
    return (texts.isEmpty() ? last : texts.joinIntoString (", ") + " and " + last) + " Hz";
}

juce::String rateText (double hz)
{
    return juce::String (hz, hz == std::floor (hz) ? 0 : 3) + " Hz";
}
} // namespace fenvox::offlinehost

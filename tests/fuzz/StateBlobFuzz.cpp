// The plug-in's state restore over any bytes, as a host hands it a project file: the processor's
// setStateInformation, structure rules included. Besides crashes and sanitizer reports, a saved
// state that is not seven parameters with finite values, or that a restore of itself changes,
// is a finding.

#include "plugin/composition/PluginEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace
{
/** One instance for the whole run, without data (so the reverb list is short and a restored
    reverb beyond it is kept) and with folders of its own for data and preferences. */
struct Instance
{
    Instance()
    {
        const char* dir = std::getenv ("TMPDIR");
        std::string pattern = std::string (dir != nullptr ? dir : "/tmp") + "/nello-state-fuzz-XXXXXX";
        if (mkdtemp (pattern.data()) == nullptr)
            std::abort();
        folder = juce::File (pattern);
        setenv ("XDG_DATA_DIRS", folder.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        processor.reset (createPluginFilter());
    }

    juce::File folder;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;
    std::unique_ptr<juce::AudioProcessor> processor;
};

Instance& instance()
{
    // Never destroyed: the worker and the framework's singletons stay until the process ends.
    static auto* const shared = [] {
        auto* made = new Instance();
        std::atexit ([] { instance().folder.deleteRecursively(); });
        return made;
    }();
    return *shared;
}

juce::MemoryBlock saved (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void checkSavedState (const juce::MemoryBlock& blob)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    if (xml == nullptr || ! xml->hasTagName ("PARAMETERS") || xml->getNumChildElements() != 7)
        std::abort();
    for (const auto* child : xml->getChildIterator())
        if (! child->hasTagName ("PARAM") || child->getNumAttributes() != 2
            || ! std::isfinite (child->getDoubleAttribute ("value", std::numeric_limits<double>::quiet_NaN())))
            std::abort();
}
} // namespace

// The fuzzer's entry point, declared here since no header of ours declares it.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return 0;
    auto& processor = *instance().processor;
    processor.setStateInformation (data, static_cast<int> (size));

    const auto first = saved (processor);
    checkSavedState (first);
    processor.setStateInformation (first.getData(), static_cast<int> (first.getSize()));
    if (saved (processor) != first)
        std::abort();
    return 0;
}

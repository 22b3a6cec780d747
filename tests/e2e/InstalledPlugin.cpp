/*
 * Prepares what the end-to-end tests share and opens the plug-in for them. The suite's static
 * members hold one JUCE initialiser and one temporary folder with the demo data, both made before
 * the first test and released after the last. Each call to load() builds a new PluginHost on the
 * same bundle, so tests share the data but not an instance.
 */
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/DemoDataFolder.h"

namespace nello::e2e
{
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> InstalledPlugin::juce;
std::unique_ptr<juce::TemporaryFile> InstalledPlugin::folder;

void InstalledPlugin::SetUpTestSuite()
{
    juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    folder = std::make_unique<juce::TemporaryFile> ("nello-e2e");
    const auto root = folder->getFile();
    ASSERT_TRUE (root.createDirectory());

    fenvox::offlinehost::installDemoDataFor (root, { 48000 });
}

void InstalledPlugin::TearDownTestSuite()
{
    // The folder is still null if the set-up ended before making it.
    if (folder != nullptr)
        folder->getFile().deleteRecursively();
    folder.reset();
    juce.reset();
}

juce::File InstalledPlugin::bundle()
{
    return fenvox::offlinehost::PluginHost::bundleOf (juce::File (NELLO_VST3_MODULE_FILE));
}

std::unique_ptr<fenvox::offlinehost::PluginHost> InstalledPlugin::load()
{
    return std::make_unique<fenvox::offlinehost::PluginHost> (bundle());
}

float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int count)
{
    // The count is cut to what is left after start: in a buffer of 1000 samples, start 800 and
    // count 500 examine 200 samples.
    return buffer.getMagnitude (channel, start, juce::jmin (count, buffer.getNumSamples() - start));
}
} // namespace nello::e2e

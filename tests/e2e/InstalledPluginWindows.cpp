#include "tests/e2e/InstalledPlugin.h"

namespace nello::e2e
{
// Windows has no way to move the machine data folder for one process, so the demo data set
// (48 kHz) is installed there beforehand (scripts/test-windows does it in a Wine prefix of its own),
// and the module file comes from NELLO_VST3_MODULE_FILE.
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> InstalledPlugin::juce;

void InstalledPlugin::SetUpTestSuite()
{
    juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    const auto data = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
                          .getChildFile ("Fennick")
                          .getChildFile ("OstraneNello");
    ASSERT_TRUE (data.getChildFile ("available_reverb_bundle.dat").existsAsFile())
        << "no demo data set in " << data.getFullPathName();
    ASSERT_TRUE (bundle().existsAsFile()) << "NELLO_VST3_MODULE_FILE names no module file";
}

void InstalledPlugin::TearDownTestSuite()
{
    juce.reset();
}

juce::File InstalledPlugin::bundle()
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (
        juce::SystemStats::getEnvironmentVariable ("NELLO_VST3_MODULE_FILE", {}));
}

std::unique_ptr<fenvox::offlinehost::PluginHost> InstalledPlugin::load()
{
    return std::make_unique<fenvox::offlinehost::PluginHost> (bundle());
}

float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int count)
{
    return buffer.getMagnitude (channel, start, juce::jmin (count, buffer.getNumSamples() - start));
}
} // namespace nello::e2e

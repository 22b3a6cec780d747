/*
 * Writes a demo reverb set below a given root, then redirects this process's XDG lookups to that
 * root, so whatever reads the variables afterwards works there.
 */
#include "tools/offline-host/DemoDataFolder.h"

#include "tools/nello-data/DemoFolderWriter.h"

#include <cstdlib>

namespace fenvox::offlinehost
{
void installDemoDataFor (const juce::File& root, const std::vector<std::uint32_t>& sampleRates)
{
    datafolder::DemoOptions demo;
    demo.folder = root.getChildFile ("share/Fennick/OstraneNello").getFullPathName().toStdString();
    demo.sampleRates = sampleRates;
    // Lets a second run with the same root overwrite the files of the first.
    demo.replace = true;
    datafolder::writeDemoFolder (demo);

    // The final 1 overrides an inherited value. setenv copies the text, so the temporary string
    // may go.
    setenv ("XDG_DATA_DIRS", root.getChildFile ("share").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", root.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
}
} // namespace fenvox::offlinehost

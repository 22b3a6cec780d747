#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace fenvox::offlinehost
{
/** Writes the demo data set below root as root/share/Fennick/OstraneNello and points this process's
    XDG_DATA_DIRS at root/share and XDG_CONFIG_HOME at root/config, so that a plug-in loaded
    afterwards finds the set as its machine data folder and keeps its per-user files in root.
    For the end-to-end test and the benchmark; throws what the data-folder writer throws. */
void installDemoDataFor (const juce::File& root, const std::vector<std::uint32_t>& sampleRates);
} // namespace fenvox::offlinehost

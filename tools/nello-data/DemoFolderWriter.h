#pragma once

#include "tools/datwriter/DatDescriptions.h"
#include "tools/irsynth/DemoSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::datafolder
{
inline constexpr const char* kBundleFileName = "available_reverb_bundle.dat";

/** What the demo command writes, and where. */
struct DemoOptions
{
    std::string folder;
    std::vector<std::uint32_t> sampleRates { 44100, 48000, 96000 };
    std::uint64_t seed = 1;
    bool replace = false;
};

/** The impulse-response file name of a reverb: its name with ".dat". */
std::string reverbFileName (const std::string& reverbName);

/** The bundle listing the set's reverbs and categories at the rates. */
datwriter::BundleDescription demoBundle (const irsynth::DemoSet& set, const std::vector<std::uint32_t>& sampleRates);

/** The impulse-response file of reverb `index` of the set, synthesized from the seed at the rates. */
datwriter::NlirDescription demoNlir (const irsynth::DemoSet& set,
                                     std::uint32_t index,
                                     const std::vector<std::uint32_t>& sampleRates,
                                     std::uint64_t seed);

/** Writes the demo data folder (created if missing): one impulse-response file per reverb, then the
    bundle, each atomically. Without `replace` nothing is written when any of the files exists
    (DataFileExistsError). Returns the paths written, in that order. */
std::vector<std::string> writeDemoFolder (const DemoOptions& options);
} // namespace fenvox::datafolder

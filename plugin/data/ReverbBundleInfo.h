#pragma once

#include "datafiles/IAvailableReverbBundleDat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::reverb
{
using fenSerial::ReverbEntry;

/** The reverb bundle as the processor, the gatekeeper, the engine manager and the reverb menu see
    it. All lists are in file order; an unreadable bundle gives empty lists and status 0. */
struct ReverbBundleInfo
{
    /** Sample rates in Hz for which the reverb data exist. */
    std::vector<double> sampleRates;
    std::vector<std::string> categories;
    /** The reverbs: entry i is choice i of the reverb parameter. */
    std::vector<ReverbEntry> entries;
    /** 0: usable; any other value: the reverb data are incomplete. */
    std::int32_t status = 0;
};
} // namespace fenvox::reverb

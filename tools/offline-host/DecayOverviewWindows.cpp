#include "tools/offline-host/DecayOverview.h"

#include "tools/offline-host/HostError.h"

namespace fenvox::offlinehost
{
// The Windows test host has no decay overview: the response analysis lives in the data tools,
// which the Windows build leaves out. measure refuses, so nothing else here is reached.
DecayOverview::Entry
DecayOverview::measure (const juce::String&, const juce::AudioBuffer<float>&, double, const juce::File&)
{
    throw HostError ("this Windows build of nello-render draws no decay overview: use the Linux build");
}

juce::String DecayOverview::describe (const Entry& entry)
{
    return entry.name;
}

juce::Image DecayOverview::draw (const std::vector<Entry>&, double)
{
    return {};
}

bool DecayOverview::writePng (const std::vector<Entry>&, double, const juce::File&)
{
    return false;
}
} // namespace fenvox::offlinehost

#include "tools/offline-host/WindowCapture.h"

#include "tools/offline-host/HostError.h"

namespace fenvox::offlinehost
{
juce::Image captureWindow (void*, int)
{
    throw HostError ("this build takes no screenshots");
}
} // namespace fenvox::offlinehost

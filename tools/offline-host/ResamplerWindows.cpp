#include "tools/offline-host/Resampler.h"

#include "tools/offline-host/HostError.h"

namespace fenvox::offlinehost
{
// The Windows test host renders at the input's own rate; libsoxr is not part of its build.
juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& input, double fromRate, double toRate)
{
    if (fromRate == toRate)
        return input;
    throw HostError ("this Windows build of nello-render does not resample: render at the input's own rate");
}
} // namespace fenvox::offlinehost

/*
 * Copies one stored impulse response, picked by its sample rate, out of the unpacked file tables
 * into a new buffer that the caller owns.
 */
#include "datafiles/SampleRateIrLookup.h"

#include "datafiles/DatFileExceptions.h"

#include <algorithm>

namespace fenvox::fenSerial
{
kutil::AudioBufferPtr findIrForSampleRate (const SampleRateIrList& irs, double sampleRate)
{
    const auto match = std::find_if (irs.begin(), irs.end(), [sampleRate] (const auto& ir) {
        return ir != nullptr && static_cast<double> (ir->sampleRate) == sampleRate;
    });
    if (match == irs.end())
        throw FlatbufferDatSampleRateNotFoundException();

    const auto& channels = (*match)->channels;
    const std::uint64_t channelCount = channels.size();
    // Channel 0 sets the length, so if it is null or empty the buffer has no samples and the loop
    // below never runs, whatever the other channels hold.
    const std::uint64_t sampleCount = channelCount > 0 && channels[0] != nullptr ? channels[0]->samples.size() : 0;
    kutil::AudioBufferPtr buffer (new kutil::AudioBuffer<float> (channelCount, kutil::BufferSize { sampleCount, 0 }));
    for (std::uint64_t c = 0; c < channelCount && sampleCount > 0; ++c)
    {
        // A null channel stays silent because the new buffer starts zeroed.
        if (channels[c] == nullptr)
            continue;
        const auto& samples = channels[c]->samples;
        std::copy_n (samples.begin(), std::min<std::uint64_t> (samples.size(), sampleCount), buffer->getChannel (c));
    }
    return buffer;
}
} // namespace fenvox::fenSerial

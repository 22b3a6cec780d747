#include "tools/irsynth/EngineReverbTime.h"

#include "plugin/engine/Engine.h"
#include "tools/irsynth/Biquad.h"
#include "tools/irsynth/DecayAnalysis.h"

#include <algorithm>

namespace fenvox::irsynth
{
namespace
{
    // Large blocks keep the partitioned convolution of a long late part cheap; the response does
    // not depend on the block size.
    constexpr std::uint64_t kBlockSize = 4096;
    constexpr double kAudibleHz = 20000.0;
} // namespace

std::array<std::vector<float>, 2>
EngineReverbTime::impulseResponse (const reverb::ReverbIrData& data, double sampleRate, float earlyLatePercent)
{
    const auto length = static_cast<std::size_t> (data.third[0].size() + data.first[0].size()
                                                  + static_cast<std::size_t> (data.delayMs * sampleRate / 1000.0))
                        + kBlockSize;
    reverb::engine::Engine engine (sampleRate, kBlockSize, data);
    engine.setDryWet (100.0f);
    engine.setEarlyLate (earlyLatePercent);

    std::array<std::vector<float>, 2> block { std::vector<float> (kBlockSize), std::vector<float> (kBlockSize) };
    float* channels[] { block[0].data(), block[1].data() };

    // Two silent blocks: the engine shapes its late part at the first block after 50 ms of audio,
    // and its ramps settle on the settings above.
    for (int i = 0; i < 2; ++i)
        engine.process (channels, kBlockSize, false);

    std::array<std::vector<float>, 2> response;
    bool impulseSent = false;
    // The engine returns each block one block later.
    while (response[0].size() < length + kBlockSize)
    {
        for (auto& channel : block)
            std::fill (channel.begin(), channel.end(), 0.0f);
        if (! impulseSent)
            block[0][0] = block[1][0] = 1.0f, impulseSent = true;
        engine.process (channels, kBlockSize, false);
        for (std::size_t side = 0; side < 2; ++side)
            response[side].insert (response[side].end(), block[side].begin(), block[side].end());
    }
    for (auto& channel : response)
        channel.erase (channel.begin(), channel.begin() + static_cast<std::ptrdiff_t> (kBlockSize));
    return response;
}

double EngineReverbTime::measureMs (const reverb::ReverbIrData& data, double sampleRate, float earlyLatePercent)
{
    auto response = impulseResponse (data, sampleRate, earlyLatePercent);
    // What is heard ends at 20 kHz. Above it a high rate holds only the early taps' share of a
    // wider band, which would otherwise weigh the early part more at 96 kHz than at 48 kHz.
    if (kAudibleHz < 0.45 * sampleRate)
        for (auto& channel : response)
        {
            std::array<Biquad, 4> filters;
            filters.fill (Biquad::lowpass (kAudibleHz, sampleRate));
            for (auto& sample : channel)
            {
                double x = sample;
                for (auto& f : filters)
                    x = f.process (x);
                sample = static_cast<float> (x);
            }
        }
    return 0.5 * (measureT30Ms (response[0], sampleRate) + measureT30Ms (response[1], sampleRate));
}

double EngineReverbTime::rt60ForReadOutMs (double heardMs, double lateLengthMs) noexcept
{
    return lateLengthMs > heardMs && heardMs > 0.0 ? 1.0 / (1.0 / heardMs - 1.0 / lateLengthMs) : 0.0;
}
} // namespace fenvox::irsynth

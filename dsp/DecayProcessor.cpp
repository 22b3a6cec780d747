#include "dsp/DecayProcessor.h"

#include "dsp/DbToGainTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fenvox::kdsp
{
DecayProcessor::DecayProcessor (float db) noexcept : decayDb (db) {}

void DecayProcessor::setDecay (float db) noexcept
{
    decayDb = db;
}

void DecayProcessor::process (kutil::ChannelView block) noexcept
{
    processSegment (block, 0, block.count);
}

void DecayProcessor::processSegment (kutil::ChannelView segment,
                                     std::uint64_t offset,
                                     std::uint64_t totalCount) noexcept
{
    if (segment.data == nullptr || totalCount < 2 || std::isnan (decayDb) || offset >= totalCount)
        return;

    const float decay = std::clamp (decayDb, dbToGainTableMinDb, dbToGainTableMaxDb);
    const float perSample = decay / static_cast<float> (totalCount - 1);
    constexpr float lastIndex = static_cast<float> (dbToGainTableSize - 1);
    const std::uint64_t count = std::min (segment.count, totalCount - offset);

    // Signed conversions: the unsigned 64-bit ones take several instructions per sample, and this
    // runs over whole responses on the audio thread. Both values fit, so the results are the same.
    const auto first = static_cast<std::int64_t> (offset);
    for (std::uint64_t j = 0; j < count; ++j)
    {
        // Rounding may carry the product a hair past either end of the table; keep the index inside.
        const float position = static_cast<float> (first + static_cast<std::int64_t> (j));
        const float index = std::clamp ((position * perSample + 255.0f) * 10.0f, 0.0f, lastIndex);
        segment.data[j] *= dbToGainTable[static_cast<std::size_t> (static_cast<std::int32_t> (index))];
    }
}
} // namespace fenvox::kdsp

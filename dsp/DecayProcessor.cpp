#include "dsp/DecayProcessor.h"

#include "dsp/DbToGainTable.h"

#include <algorithm>
#include <cmath>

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

    for (std::uint64_t j = 0; j < count; ++j)
    {
        // Rounding may carry the product a hair past either end of the table; keep the index inside.
        const float index = std::clamp ((static_cast<float> (offset + j) * perSample + 255.0f) * 10.0f, 0.0f,
                                        lastIndex);
        segment.data[j] *= dbToGainTable[static_cast<std::size_t> (index)];
    }
}
} // namespace fenvox::kdsp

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
    if (block.data == nullptr || block.count < 2 || std::isnan (decayDb))
        return;

    const float decay = std::clamp (decayDb, dbToGainTableMinDb, dbToGainTableMaxDb);
    const float perSample = decay / static_cast<float> (block.count - 1);
    constexpr float lastIndex = static_cast<float> (dbToGainTableSize - 1);

    for (std::uint64_t i = 0; i < block.count; ++i)
    {
        // Rounding may carry the product a hair past either end of the table; keep the index inside.
        const float index = std::clamp ((static_cast<float> (i) * perSample + 255.0f) * 10.0f, 0.0f, lastIndex);
        block.data[i] *= dbToGainTable[static_cast<std::size_t> (index)];
    }
}
} // namespace fenvox::kdsp

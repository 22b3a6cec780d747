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

    // The index is a monotonic function of the sample's position (every step of it rounds
    // monotonically), so the samples that share one table entry form runs: each run's end is found
    // by a galloping search on the same per-sample formula, and the run is scaled by one gain.
    // Bit for bit the per-sample result, at a fraction of the cost over whole responses.
    const auto first = static_cast<std::int64_t> (offset);
    const auto indexAt = [first, perSample, lastIndex] (std::uint64_t j) noexcept {
        // Rounding may carry the product a hair past either end of the table; keep the index inside.
        const float position = static_cast<float> (first + static_cast<std::int64_t> (j));
        const float index = std::clamp ((position * perSample + 255.0f) * 10.0f, 0.0f, lastIndex);
        return static_cast<std::int32_t> (index);
    };
    for (std::uint64_t start = 0; start < count;)
    {
        const auto index = indexAt (start);
        std::uint64_t same = start; // the last position known to share the index
        std::uint64_t step = 1;
        while (step < count - same && indexAt (same + step) == index)
        {
            same += step;
            step *= 2;
        }
        std::uint64_t differs = same + std::min (step, count - same); // or count
        while (differs - same > 1)
        {
            const std::uint64_t middle = same + (differs - same) / 2;
            (indexAt (middle) == index ? same : differs) = middle;
        }
        const float gain = dbToGainTable[static_cast<std::size_t> (index)];
        for (std::uint64_t j = start; j < differs; ++j)
            segment.data[j] *= gain;
        start = differs;
    }
}
} // namespace fenvox::kdsp

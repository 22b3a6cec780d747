/*
 * Writes each input sample into a ring and reads the output a varying number of slots behind it;
 * the write position carries over between blocks.
 */
#include "dsp/ModulatedDelayLine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fenvox::kdsp
{
namespace
{
    std::uint64_t ringSize (std::uint64_t maxDelaySamples)
    {
        // Runs before the ring is allocated and also keeps the + 1 below from wrapping to 0.
        if (maxDelaySamples >= std::vector<float>().max_size())
            throw std::length_error ("ModulatedDelayLine: maximum delay too large");
        return maxDelaySamples + 1;
    }
} // namespace

ModulatedDelayLine::ModulatedDelayLine (std::uint64_t maxDelaySamples) : ring (ringSize (maxDelaySamples), 0.0f) {}

void ModulatedDelayLine::process (kutil::ChannelView block, kutil::ChannelView delays) noexcept
{
    if (block.data == nullptr || delays.data == nullptr)
        return;
    const std::uint64_t size = ring.size();
    const float maxDelay = static_cast<float> (size - 1);
    const auto count = std::min (block.count, delays.count);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        ring[writeIndex] = block.data[i];
        const float d = delays.data[i];
        // The float maximum may round above the true maximum for very long lines, so clamp the
        // whole-sample delay again.
        const auto whole = std::min (
            static_cast<std::uint64_t> (std::ceil (std::clamp (std::isnan (d) ? 0.0f : d, 0.0f, maxDelay))), size - 1);
        // Comparing first avoids unsigned wrap-around. With size 5, writeIndex 1 and a delay of
        // 2.1, whole is 3 and the slot read is 1 + 5 - 3 = 3.
        const std::uint64_t readIndex = whole > writeIndex ? writeIndex + size - whole : writeIndex - whole;
        block.data[i] = ring[readIndex];
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
    }
}
} // namespace fenvox::kdsp

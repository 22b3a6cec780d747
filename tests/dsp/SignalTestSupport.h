#pragma once

#include "dsp/ChannelView.h"

#include <cstdint>
#include <random>
#include <vector>

namespace nello::test
{
/** count samples, uniform in [-1, 1), the same for the same seed. */
inline std::vector<float> randomSignal (std::uint64_t count, std::uint32_t seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::vector<float> signal (count);
    for (auto& s : signal)
        s = sample (random);
    return signal;
}

inline kutil::ChannelView viewOf (std::vector<float>& samples)
{
    return { samples.data(), samples.size() };
}
} // namespace nello::test

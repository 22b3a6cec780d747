#pragma once

#include <cstdint>
#include <vector>

namespace fenvox::kdsp::vbap
{
/** One loudspeaker pair or triplet: its loudspeaker indices and its inverse base matrix, row by
    row (count x count values). */
struct LoudspeakerMatrix
{
    std::vector<std::uint64_t> indices;
    std::vector<float> inverseMatrix;
};

/** All matrices of a setup have the same loudspeaker count, 2 or 3. */
using LoudspeakerSetup = std::vector<LoudspeakerMatrix>;

/** The gain of one loudspeaker. */
struct VbapGain
{
    std::uint64_t index = 0;
    float gain = 0.0f;
};
} // namespace fenvox::kdsp::vbap

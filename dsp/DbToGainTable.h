#pragma once

#include <array>
#include <cstddef>

namespace fenvox::kdsp
{
constexpr std::size_t dbToGainTableSize = 3001;
constexpr float dbToGainTableMinDb = -255.0f;
constexpr float dbToGainTableMaxDb = 45.0f;

/** Gains for -255 dB to +45 dB in steps of 0.1 dB: entry i = 10^((0.1 i - 255) / 20) in single
    precision, so entry 0 is -255 dB, entry 2550 is 0 dB (exactly 1) and entry 3000 is +45 dB.

    The table is constant-initialised (computed by the compiler), so it is complete before any
    code of the module runs, static initialisers of other translation units included. */
extern const std::array<float, dbToGainTableSize> dbToGainTable;
} // namespace fenvox::kdsp

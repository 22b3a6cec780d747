#pragma once

#include "dsp/hoa/IFormat.h"

#include <cstdint>

namespace fenvox::kdsp::hoa
{
/** The sines and cosines both encoders build their coefficients from, in single precision. */
struct Angles
{
    explicit Angles (Direction direction) noexcept;

    float a, e;
    float ca, sa, ce, se;
    float se2, ce2, ce3;
};

/** Throws std::invalid_argument unless channelCount is 4, 9 or 16 (ambisonic order 1, 2 or 3);
    returns it otherwise. */
std::uint64_t checkedChannelCount (std::uint64_t channelCount, const char* formatName);
} // namespace fenvox::kdsp::hoa

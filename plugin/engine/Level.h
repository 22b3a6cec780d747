#pragma once

namespace fenvox::reverb::engine
{
/** One meter reading: the RMS level and the held peak, both in dB. */
struct Level
{
    float level = -60.0f;
    float peak = -60.0f;
};
} // namespace fenvox::reverb::engine

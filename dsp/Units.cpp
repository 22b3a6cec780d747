/*
 * Converts between decibels and gain and between milliseconds and samples, and works out how a
 * fade shortens a reverb. The conversions to integers go through two saturating helpers, so
 * extreme or undefined inputs end in defined values.
 */
#include "dsp/Units.h"

#include <cmath>
#include <limits>

namespace fenvox::kdsp
{
namespace
{
    // Float-to-integer conversion of an out-of-range value is undefined, so saturate first.
    std::uint64_t truncateToUnsigned (double value) noexcept
    {
        // Written as a negation so that NaN, which fails every ordered comparison, also gives 0.
        if (! (value > 0.0))
            return 0;
        if (value >= 18446744073709551616.0) // 2^64
            return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t> (value);
    }

    std::int64_t truncateToSigned (double value) noexcept
    {
        if (std::isnan (value))
            return 0;
        // The two bounds differ because 2^63 does not fit the signed type while -2^63 does.
        if (value >= 9223372036854775808.0) // 2^63
            return std::numeric_limits<std::int64_t>::max();
        if (value < -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t> (value);
    }
} // namespace

float dbToGain (float db) noexcept
{
    return std::pow (10.0f, db / 20.0f);
}

float gainToDb (float gain) noexcept
{
    constexpr float floorDb = -150.0f;
    // Zero and negative gains have no finite logarithm, so they leave before log10.
    if (! (gain > 0.0f))
        return floorDb;
    const float db = 20.0f * std::log10 (gain);
    return db < floorDb ? floorDb : db;
}

std::uint64_t msToSamples (double sampleRate, float ms) noexcept
{
    return truncateToUnsigned (static_cast<double> (ms) * sampleRate / 1000.0);
}

std::int64_t samplesToMs (double sampleRate, std::uint64_t samples) noexcept
{
    const double ms = static_cast<double> (samples) * 1000.0 / sampleRate;
    // A sample rate of 0 gives infinity or NaN here, and both become 0.
    return std::isfinite (ms) ? truncateToSigned (ms) : 0;
}

std::uint64_t computeDecayedRt60 (std::uint64_t rt60Samples, std::uint64_t irLengthSamples, float decayDb) noexcept
{
    // Slopes in dB per sample add up: a 48000-sample reverb faded by -60 dB over 48000 samples
    // falls twice as fast, which gives 24000.
    const float rate = decayDb / static_cast<float> (irLengthSamples) + (-60.0f / static_cast<float> (rt60Samples));
    if (std::isnan (rate))
        return 0;
    // This also keeps a zero rate out of the division below.
    if (rate >= 0.0f)
        return std::numeric_limits<std::uint64_t>::max();
    return truncateToUnsigned (static_cast<double> (std::round (-60.0f / rate)));
}
} // namespace fenvox::kdsp

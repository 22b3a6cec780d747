/*
 * Produces a linear ramp sample by sample: setTarget fixes the step and the samples left, and
 * process counts these down across blocks, then repeats the value reached.
 */
#include "dsp/RampGenerator.h"

#include <cmath>
#include <limits>

namespace fenvox::kdsp
{
namespace
{
    std::uint64_t rampLength (std::int64_t rampTimeMs, double sampleRate) noexcept
    {
        const double samples = static_cast<double> (static_cast<float> (rampTimeMs) / 1000.0f) * sampleRate;
        // The negated test also catches NaN, which fails every ordered comparison.
        if (! (samples > 0.0))
            return 0;
        // Converting a double this large to 64 bits is undefined, so it is capped first.
        if (samples >= 18446744073709551616.0) // 2^64
            return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t> (samples);
    }
} // namespace

RampGenerator::RampGenerator (std::int64_t rampTimeMs, float initialValue, double sampleRate) noexcept
    : current (initialValue), target (initialValue), length (rampLength (rampTimeMs, sampleRate))
{
}

void RampGenerator::setTarget (float value) noexcept
{
    target = value;
    if (length == 0)
    {
        current = value;
        step = 0.0f;
        remaining = 0;
    }
    else if (value != current) // true as well when either is NaN
    {
        remaining = length;
        step = (value - current) / static_cast<float> (length);
    }
    else
    {
        // A target equal to the current value also cancels a ramp under way.
        step = 0.0f;
        remaining = 0;
    }
}

void RampGenerator::jumpToTarget() noexcept
{
    current = target;
    step = 0.0f;
    remaining = 0;
}

void RampGenerator::process (kutil::ChannelView block) noexcept
{
    if (block.data == nullptr)
        return;
    for (std::uint64_t i = 0; i < block.count; ++i)
    {
        if (remaining > 0)
        {
            // Counting down first puts the first sample one step along: 0 to 1 over 4 samples
            // gives 0.25, 0.5, 0.75, 1. Working back from the target keeps rounding errors from
            // accumulating.
            --remaining;
            // The last step lands on the target itself, so a NaN or infinite step cannot stick.
            current = remaining == 0 ? target : target - static_cast<float> (remaining) * step;
        }
        block.data[i] = current;
    }
}
} // namespace fenvox::kdsp

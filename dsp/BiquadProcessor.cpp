/*
 * Runs a second-order recursive filter over a channel in place, carrying two state values from one
 * call to the next.
 */
#include "dsp/BiquadProcessor.h"

namespace fenvox::kdsp
{
BiquadProcessor::BiquadProcessor (const BiquadCoefficients& c) noexcept
    : b0 (c.b0), b1 (c.b1), b2 (c.b2), a1 (c.a1), a2 (c.a2)
{
}

void BiquadProcessor::setCoefficients (const BiquadCoefficients& c) noexcept
{
    b0 = c.b0;
    b1 = c.b1;
    b2 = c.b2;
    a1 = c.a1;
    a2 = c.a2;
}

void BiquadProcessor::process (kutil::ChannelView block) noexcept
{
    if (block.data == nullptr)
        return;
    // Locals let the compiler keep the state in registers across the loop.
    float s1 = z1, s2 = z2;
    float* const samples = block.data;
    for (std::uint64_t i = 0; i < block.count; ++i)
    {
        const float x = samples[i];
        const float y = b0 * x + s1;
        // Takes the old s2, so it must run before s2 is replaced; x was copied because samples[i]
        // is overwritten below.
        s1 = b1 * x + s2 - a1 * y;
        s2 = b2 * x - a2 * y;
        samples[i] = y;
    }
    z1 = s1;
    z2 = s2;
}
} // namespace fenvox::kdsp

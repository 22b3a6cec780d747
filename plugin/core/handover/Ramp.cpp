/*
 * Fade gains come from a position between 0 and 1 that getGains squares and advances. A start call
 * sets the direction and the Ramping state; getGains then moves the fade and ends it at Top or
 * Bottom. Starting from any state but the opposite end throws, so a running fade cannot be
 * reversed.
 */
#include "plugin/core/handover/Ramp.h"

#include <algorithm>
#include <stdexcept>

namespace fenvox::reverb::core
{
// A length of 4 gives a step of 0.25, so fading down yields 1, 0.5625, 0.25, 0.0625, then Bottom.
Ramp::Ramp (std::uint64_t lengthInSamples, std::uint64_t blockSize)
    : step (1.0f / static_cast<float> (lengthInSamples)), gains (blockSize, 0.0f)
{
}

void Ramp::startRampUp()
{
    if (state.load() != RampState::Bottom)
        throw std::runtime_error ("Ramp up should be started when the state is Bottom");
    increment.exchange (step);
    state.exchange (RampState::Ramping);
}

void Ramp::startRampDown()
{
    if (state.load() != RampState::Top)
        throw std::runtime_error ("Ramp down should be started when the state is Top");
    // Set before the state, or getGains could see Ramping with the increment still 0 and end the
    // fade at once.
    increment.exchange (-step);
    state.exchange (RampState::Ramping);
}

RampState Ramp::getState() const
{
    return state.load();
}

const float* Ramp::getGains (std::uint64_t sampleCount)
{
    switch (state.load())
    {
        case RampState::Top: std::fill (gains.begin(), gains.end(), 1.0f); return gains.data();
        case RampState::Bottom: std::fill (gains.begin(), gains.end(), 0.0f); return gains.data();
        case RampState::Ramping: break;
    }

    const auto n = std::min<std::uint64_t> (sampleCount, gains.size());
    float inc = increment.load();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        gains[i] = position * position;
        position += inc;
        if (position <= 0.0f)
        {
            position = 0.0f;
            inc = 0.0f;
            increment.store (0.0f);
            state.store (RampState::Bottom);
        }
        else if (position >= 1.0f)
        {
            position = 1.0f;
            inc = 0.0f;
            increment.store (0.0f);
            state.store (RampState::Top);
        }
    }
    return gains.data();
}
} // namespace fenvox::reverb::core

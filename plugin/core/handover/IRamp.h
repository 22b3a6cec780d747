#pragma once

#include <cstdint>

namespace fenvox::reverb::core
{
enum class RampState : std::int32_t
{
    Top = 0,
    Ramping = 1,
    Bottom = 2
};

/** The fade gain curve of the engine manager: down from 1 to 0 or up from 0 to 1. */
class IRamp
{
public:
    virtual ~IRamp() = default;

    /** Throws std::runtime_error unless the state is Bottom. */
    virtual void startRampUp() = 0;
    /** Throws std::runtime_error unless the state is Top. */
    virtual void startRampDown() = 0;
    virtual RampState getState() const = 0;
    /** The gains of the next sampleCount samples; the buffer stays owned by the ramp. */
    virtual const float* getGains (std::uint64_t sampleCount) = 0;
};
} // namespace fenvox::reverb::core

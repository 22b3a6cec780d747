#pragma once

#include "dsp/IChannelProcessor.h"

#include <cstdint>

namespace fenvox::kdsp
{
/** A linear ramp towards a target, written over whole blocks: the smoothing of every gain and
    delay the engine changes. A new target starts a fresh full-length ramp from the current value;
    after its last step the value is exactly the target. */
class RampGenerator final : public IChannelProcessor
{
public:
    /** Length = truncation of (rampTimeMs / 1000, in single precision) x sampleRate samples; a
        negative or NaN length gives 0, a ramp that jumps to each target at once. */
    RampGenerator (std::int64_t rampTimeMs, float initialValue, double sampleRate) noexcept;

    void setTarget (float value) noexcept;
    /** Ends the ramp under way: the value is the target from the next sample on. */
    void jumpToTarget() noexcept;

    /** Overwrites the block with the ramp's values, one step per sample. */
    void process (kutil::ChannelView block) noexcept override;

    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept { return target; }
    std::uint64_t getLength() const noexcept { return length; }

private:
    float current;
    float target;
    std::uint64_t length;
    float step = 0.0f;
    std::uint64_t remaining = 0;
};
} // namespace fenvox::kdsp

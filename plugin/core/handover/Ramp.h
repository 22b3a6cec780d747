#pragma once

#include "plugin/core/handover/IRamp.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace fenvox::reverb::core
{
/** A squared linear fade over a fixed number of samples. The gain of a sample is taken before the
    position advances, so a fade down starts at 1 and a fade up at 0; the rest of the block after the
    end keeps the end gain, and the state changes within that getGains call. State and increment are
    atomic so getState may be read anywhere; getGains is for one thread. No allocation after
    construction. */
class Ramp final : public IRamp
{
public:
    Ramp (std::uint64_t lengthInSamples, std::uint64_t blockSize);

    void startRampUp() override;
    void startRampDown() override;
    RampState getState() const override;
    /** Fills at most the block size given at construction; a larger count is limited to it. */
    const float* getGains (std::uint64_t sampleCount) override;

private:
    float step;
    std::vector<float> gains;
    float position = 1.0f;
    std::atomic<float> increment { 0.0f };
    std::atomic<RampState> state { RampState::Top };
};
} // namespace fenvox::reverb::core

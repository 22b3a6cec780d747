#pragma once

#include "dsp/AudioBuffer.h"
#include "dsp/IInPlaceProcessor.h"

#include <cstdint>

namespace fenvox::kdsp
{
/** Converts a mid/side pair to left/right in place: left = M + S, right = M - S (no factor 0.5). */
class MidSideToStereoProcessor final : public IInPlaceProcessor
{
public:
    /** Allocates a work buffer of 2 x sampleCount; process allocates nothing. */
    explicit MidSideToStereoProcessor (std::uint64_t sampleCount);

    /** Throws std::runtime_error "MidSideToStereoProcessor: channel count must be exactly 2" for
        other channel counts, leaving the buffer unchanged. Converts at most the work buffer's
        sample count; samples beyond it are left unchanged. */
    void process (kutil::AudioBuffer<float>& buffer) override;

private:
    kutil::AudioBuffer<float> work;
};
} // namespace fenvox::kdsp

#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <string>

namespace fenvox::fenSerial
{
/** A set of head-related impulse responses on a regular grid of directions. */
class IHrirSet
{
public:
    virtual ~IHrirSet() = default;
    virtual std::int32_t getId() const = 0;
    virtual const std::string& getName() const = 0;
    /** The response of the grid point at or below the direction (whole degrees; any value is folded
        onto the sphere). The set keeps ownership. Null when the set has no such grid point. */
    virtual const kutil::AudioBuffer<float>* getHrir (std::int32_t azimuth, std::int32_t elevation) const = 0;
};
} // namespace fenvox::fenSerial

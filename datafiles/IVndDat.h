#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <string>

namespace fenvox::fenSerial
{
/** Velvet-noise decorrelation impulse responses, looked up by id (first in file order);
    FlatBufferDatFileVndNameNotFoundException when no entry has the id. */
class IVndDat
{
public:
    virtual ~IVndDat() = default;
    virtual const std::string& getVersion() const = 0;
    virtual kutil::AudioBufferPtr getIr (std::int32_t id, double sampleRate) const = 0;
};
} // namespace fenvox::fenSerial

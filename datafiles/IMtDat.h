#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::fenSerial
{
/** Material impulse responses. Lookups take the first entry in file order with that name or id
    and throw FlatBufferDatFileMtNameNotFoundException when there is none. */
class IMtDat
{
public:
    virtual ~IMtDat() = default;
    virtual const std::vector<std::int32_t>& getIds() const = 0;
    virtual const std::string& getVersion() const = 0;
    virtual const std::string& getName (std::int32_t id) const = 0;
    virtual const std::vector<std::string>& getNames() const = 0;
    virtual kutil::AudioBufferPtr getIr (const std::string& name, double sampleRate) const = 0;
    virtual kutil::AudioBufferPtr getIr (std::int32_t id, double sampleRate) const = 0;
};
} // namespace fenvox::fenSerial

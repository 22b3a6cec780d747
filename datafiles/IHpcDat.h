#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::fenSerial
{
/** Headphone impulse responses. Lookups take the first entry in file order with that name or id
    and throw FlatBufferDatFileHpcNameNotFoundException when there is none. */
class IHpcDat
{
public:
    virtual ~IHpcDat() = default;
    virtual const std::vector<std::int32_t>& getIds() const = 0;
    virtual const std::string& getVersion() const = 0;
    virtual const std::string& getName (std::int32_t id) const = 0;
    virtual const std::vector<std::string>& getNames() const = 0;
    /** The first variant whose flag is 1 for selector 0, or 0 for any other selector, at the
        sample rate; an empty buffer when no variant has that flag. */
    virtual kutil::AudioBufferPtr getIr (const std::string& name, std::int32_t selector, double sampleRate) const = 0;
    virtual kutil::AudioBufferPtr getIr (std::int32_t id, std::int32_t selector, double sampleRate) const = 0;
};
} // namespace fenvox::fenSerial

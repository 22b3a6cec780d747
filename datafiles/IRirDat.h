#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::fenSerial
{
/** One record of a room entry; d is the file's float64 rounded to float32. */
struct RirRecord
{
    std::int16_t a = 0;
    std::int16_t b = 0;
    std::int16_t c = 0;
    float d = 0.0f;
};

struct RirRecordList
{
    std::vector<RirRecord> records;
    bool flag = false;
};

/** Room impulse responses with record lists. Lookups take the first entry in file order with
    that name or id and throw FlatBufferDatFileRirNameNotFoundException when there is none. */
class IRirDat
{
public:
    virtual ~IRirDat() = default;
    virtual const std::vector<std::int32_t>& getIds() const = 0;
    virtual const std::string& getVersion() const = 0;
    virtual const std::string& getName (std::int32_t id) const = 0;
    virtual const std::vector<std::string>& getNames() const = 0;
    /** The response at the sample rate, every sample multiplied by the entry's gain. */
    virtual kutil::AudioBufferPtr getIr (const std::string& name, double sampleRate) const = 0;
    virtual kutil::AudioBufferPtr getIr (std::int32_t id, double sampleRate) const = 0;
    /** An entry without a record table gives no records and flag false. */
    virtual RirRecordList getRecords (const std::string& name) const = 0;
    virtual std::uint64_t getRecordCount (const std::string& name) const = 0;
};
} // namespace fenvox::fenSerial

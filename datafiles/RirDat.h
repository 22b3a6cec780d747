/*
 * Declares the room response reader, which adds record queries to the usual lookups by name or id.
 * getRecords returns a list by value that belongs to the caller, whereas the ids, names and
 * version are references into the reader and end with it.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IRirDat.h"

#include <memory>

namespace fenvox::fenSerial
{
/** Reads a room impulse-response file ("REIR") completely at construction. */
class RirDat final : public IRirDat
{
public:
    RirDat (const std::string& path, IFactory& factory);
    ~RirDat() override;

    const std::vector<std::int32_t>& getIds() const override;
    const std::string& getVersion() const override;
    const std::string& getName (std::int32_t id) const override;
    const std::vector<std::string>& getNames() const override;
    kutil::AudioBufferPtr getIr (const std::string& name, double sampleRate) const override;
    kutil::AudioBufferPtr getIr (std::int32_t id, double sampleRate) const override;
    RirRecordList getRecords (const std::string& name) const override;
    std::uint64_t getRecordCount (const std::string& name) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace fenvox::fenSerial

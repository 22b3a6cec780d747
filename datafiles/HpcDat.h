/*
 * Declares the headphone response reader with its data behind a private Impl, which keeps the
 * generated schema types out of this header. Construction takes the file stream from the factory;
 * later lookups by name or id use only data already in memory.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IHpcDat.h"

#include <memory>

namespace fenvox::fenSerial
{
/** Reads a headphone impulse-response file ("HPIR") completely at construction. */
class HpcDat final : public IHpcDat
{
public:
    HpcDat (const std::string& path, IFactory& factory);
    ~HpcDat() override;

    const std::vector<std::int32_t>& getIds() const override;
    const std::string& getVersion() const override;
    const std::string& getName (std::int32_t id) const override;
    const std::vector<std::string>& getNames() const override;
    kutil::AudioBufferPtr getIr (const std::string& name, std::int32_t selector, double sampleRate) const override;
    kutil::AudioBufferPtr getIr (std::int32_t id, std::int32_t selector, double sampleRate) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace fenvox::fenSerial

/*
 * Declares the material response reader, whose constructor does the file work and whose const
 * methods only look things up. Impl is defined in the source file, which is why the destructor is
 * declared here and defaulted there.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IMtDat.h"

#include <memory>

namespace fenvox::fenSerial
{
/** Reads a material impulse-response file ("MTIR") completely at construction. */
class MtDat final : public IMtDat
{
public:
    MtDat (const std::string& path, IFactory& factory);
    ~MtDat() override;

    const std::vector<std::int32_t>& getIds() const override;
    const std::string& getVersion() const override;
    const std::string& getName (std::int32_t id) const override;
    const std::vector<std::string>& getNames() const override;
    kutil::AudioBufferPtr getIr (const std::string& name, double sampleRate) const override;
    kutil::AudioBufferPtr getIr (std::int32_t id, double sampleRate) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace fenvox::fenSerial

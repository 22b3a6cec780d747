#pragma once

#include "datafiles/IAvailableReverbBundleDat.h"
#include "datafiles/IFactory.h"

#include <memory>

namespace fenvox::fenSerial
{
/** Reads the reverb bundle ("NLFN") completely at construction; the file is not touched again.
    Throws FlatbufferDatFileNotFoundException or FlatbufferDatFileReadableException. */
class AvailableReverbBundleDat final : public IAvailableReverbBundleDat
{
public:
    AvailableReverbBundleDat (const std::string& path, IFactory& factory);
    ~AvailableReverbBundleDat() override;

    const std::string& getVersion() const override;
    std::int32_t getStatus() const override;
    const std::vector<double>& getSampleRates() const override;
    const std::vector<std::string>& getCategories() const override;
    const std::vector<ReverbEntry>& getEntries() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace fenvox::fenSerial

#pragma once

#include "datafiles/IFactory.h"

namespace fenvox::fenSerial
{
/** The library's factory. It has no state, so any number may exist; readers that it creates use
    it only while they are constructed, except HrirDat, which keeps it. */
class Factory : public IFactory
{
public:
    std::unique_ptr<IAvailableReverbBundleDat> createAvailableReverbBundleDat (const std::string& path) override;
    std::unique_ptr<IHpcDat> createHpcDat (const std::string& path) override;
    std::unique_ptr<IHrirDat> createHrirDat (const std::string& path, double sampleRate) override;
    std::unique_ptr<IHrirSet> createHrirSet (std::int32_t id,
                                             std::string name,
                                             std::uint64_t angularStep,
                                             std::vector<kutil::AudioBufferPtr> irs) override;
    std::unique_ptr<Ifstream> createFstream() override;
    std::unique_ptr<INlirDat> createNlirDat (const std::string& path) override;
    std::unique_ptr<IMtDat> createMtDat (const std::string& path) override;
    std::unique_ptr<IRirDat> createRirDat (const std::string& path) override;
    std::unique_ptr<IVndDat> createVndDat (const std::string& path) override;
};
} // namespace fenvox::fenSerial

#pragma once

#include "datafiles/IAvailableReverbBundleDat.h"
#include "datafiles/IHpcDat.h"
#include "datafiles/IHrirDat.h"
#include "datafiles/IHrirSet.h"
#include "datafiles/IMtDat.h"
#include "datafiles/INlirDat.h"
#include "datafiles/IRirDat.h"
#include "datafiles/IVndDat.h"
#include "datafiles/Ifstream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fenvox::fenSerial
{
/** Creates the data-file library's streams, readers and HRIR sets; every object is new and owned
    by the caller. Paths are UTF-8. */
class IFactory
{
public:
    virtual ~IFactory() = default;
    virtual std::unique_ptr<IAvailableReverbBundleDat> createAvailableReverbBundleDat (const std::string& path) = 0;
    virtual std::unique_ptr<IHpcDat> createHpcDat (const std::string& path) = 0;
    /** The reader keeps this factory for its getHrirSet, so the factory must outlive it. */
    virtual std::unique_ptr<IHrirDat> createHrirDat (const std::string& path, double sampleRate) = 0;
    virtual std::unique_ptr<IHrirSet> createHrirSet (std::int32_t id,
                                                     std::string name,
                                                     std::uint64_t angularStep,
                                                     std::vector<kutil::AudioBufferPtr> irs) = 0;
    virtual std::unique_ptr<Ifstream> createFstream() = 0;
    virtual std::unique_ptr<INlirDat> createNlirDat (const std::string& path) = 0;
    virtual std::unique_ptr<IMtDat> createMtDat (const std::string& path) = 0;
    virtual std::unique_ptr<IRirDat> createRirDat (const std::string& path) = 0;
    virtual std::unique_ptr<IVndDat> createVndDat (const std::string& path) = 0;
};
} // namespace fenvox::fenSerial

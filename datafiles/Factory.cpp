/*
 * Creates the concrete data-file readers and the file stream behind their interfaces. The file
 * readers receive this factory as well as the path; AvailableReverbBundleDat, for one, asks it for
 * its stream, so another IFactory can substitute the file access.
 */
#include "datafiles/Factory.h"

#include "datafiles/AvailableReverbBundleDat.h"
#include "datafiles/HpcDat.h"
#include "datafiles/HrirDat.h"
#include "datafiles/HrirSet.h"
#include "datafiles/MtDat.h"
#include "datafiles/NlirDat.h"
#include "datafiles/RirDat.h"
#include "datafiles/VndDat.h"
#include "datafiles/fstream.h"

namespace fenvox::fenSerial
{
// The constructor reads the whole file, so its file exceptions leave through this call and no
// half-loaded object is returned.
std::unique_ptr<IAvailableReverbBundleDat> Factory::createAvailableReverbBundleDat (const std::string& path)
{
    return std::make_unique<AvailableReverbBundleDat> (path, *this);
}

std::unique_ptr<IHpcDat> Factory::createHpcDat (const std::string& path)
{
    return std::make_unique<HpcDat> (path, *this);
}

std::unique_ptr<IHrirDat> Factory::createHrirDat (const std::string& path, double sampleRate)
{
    return std::make_unique<HrirDat> (path, sampleRate, *this);
}

// Builds a set from data already in memory, so it takes no path and passes no factory on; name and
// irs are moved into the constructor call.
std::unique_ptr<IHrirSet> Factory::createHrirSet (std::int32_t id,
                                                  std::string name,
                                                  std::uint64_t angularStep,
                                                  std::vector<kutil::AudioBufferPtr> irs)
{
    return std::make_unique<HrirSet> (id, std::move (name), angularStep, std::move (irs));
}

// Makes a new, unopened stream per call. readDatFileBytes takes ownership, opens it and destroys
// it on return, so a stream serves one file only.
std::unique_ptr<Ifstream> Factory::createFstream()
{
    return std::make_unique<fstream>();
}

std::unique_ptr<INlirDat> Factory::createNlirDat (const std::string& path)
{
    return std::make_unique<NlirDat> (path, *this);
}

std::unique_ptr<IMtDat> Factory::createMtDat (const std::string& path)
{
    return std::make_unique<MtDat> (path, *this);
}

std::unique_ptr<IRirDat> Factory::createRirDat (const std::string& path)
{
    return std::make_unique<RirDat> (path, *this);
}

std::unique_ptr<IVndDat> Factory::createVndDat (const std::string& path)
{
    return std::make_unique<VndDat> (path, *this);
}
} // namespace fenvox::fenSerial

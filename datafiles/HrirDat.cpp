/*
 * Loads a file of HRIR sets and builds a separate set object for each request. The constructor
 * reads the whole tree and stores the sample rate and the factory, both of which getHrirSet needs
 * later. A request finds the set by name, extracts one response per direction at the stored rate,
 * and passes the buffers to the factory.
 */
#include "datafiles/HrirDat.h"

#include "datafiles/DatFileReading.h"
#include "datafiles/EntryLookup.h"
#include "datafiles/SampleRateIrLookup.h"
#include "datafiles/schemas/HrirFile_generated.h"

namespace fenvox::fenSerial
{
struct HrirDat::Impl
{
    std::unique_ptr<schema::HrirFileT> root;
    double sampleRate = 0.0;
    IFactory* factory = nullptr;
    std::string version;
};

HrirDat::HrirDat (const std::string& path, double sampleRate, IFactory& factory) : impl (std::make_unique<Impl>())
{
    impl->root = detail::readRoot<schema::HrirFile> (path, factory.createFstream(), schema::HrirFileIdentifier(),
                                                     &schema::VerifyHrirFileBuffer,
                                                     [] (const schema::HrirFile& root, detail::UnpackBudget& budget) {
                                                         budget.add (root.sets());
                                                         if (const auto* sets = root.sets())
                                                             for (const auto* set : *sets)
                                                             {
                                                                 budget.add (set->name());
                                                                 budget.add (set->directions());
                                                                 if (const auto* directions = set->directions())
                                                                     for (const auto* direction : *directions)
                                                                         budget.addIrs (direction->irs());
                                                             }
                                                     });
    // A rate that the file does not contain is not noticed here; it shows up as an exception from
    // getHrirSet.
    impl->sampleRate = sampleRate;
    impl->factory = &factory;
    impl->version = detail::versionText (*impl->root->version);
}

HrirDat::~HrirDat() = default;

const std::string& HrirDat::getVersion() const
{
    return impl->version;
}

std::unique_ptr<IHrirSet> HrirDat::getHrirSet (const std::string& name) const
{
    const auto& set = detail::entryByName<FlatBufferDatFileHrirNotFoundException> (impl->root->sets, name);
    std::vector<kutil::AudioBufferPtr> irs;
    irs.reserve (set.directions.size());
    // File order must be kept, because HrirSet finds a response by its position. With a step of 90
    // a row has 360 / 90 + 1 = 5 columns, so azimuth 0, elevation 0 is row 1, column 2, index 7.
    // One direction without the rate throws and no set is made.
    for (const auto& direction : set.directions)
        irs.push_back (findIrForSampleRate (direction->irs, impl->sampleRate));
    // A negative step turns into a huge unsigned value, for example -5 into 2^64 - 5, which
    // HrirSet treats as having no grid.
    const auto step = static_cast<std::uint64_t> (static_cast<std::int64_t> (set.angularStep));
    return impl->factory->createHrirSet (set.id, set.name, step, std::move (irs));
}
} // namespace fenvox::fenSerial

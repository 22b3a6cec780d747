/*
 * Loads a material impulse-response file and serves its entries by name or id. Construction
 * unpacks the file into root and copies the ids and names into lists of their own, so getIds and
 * getNames need no walk over the entries. The other lookups search root on each call.
 */
#include "datafiles/MtDat.h"

#include "datafiles/DatFileReading.h"
#include "datafiles/EntryLookup.h"
#include "datafiles/SampleRateIrLookup.h"
#include "datafiles/schemas/MaterialIrFile_generated.h"

namespace fenvox::fenSerial
{
namespace
{
    using NotFound = FlatBufferDatFileMtNameNotFoundException;
}

struct MtDat::Impl
{
    std::unique_ptr<schema::MaterialIrFileT> root;
    std::string version;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
};

MtDat::MtDat (const std::string& path, IFactory& factory) : impl (std::make_unique<Impl>())
{
    impl->root = detail::readRoot<schema::MaterialIrFile> (
        path, factory.createFstream(), schema::MaterialIrFileIdentifier(), &schema::VerifyMaterialIrFileBuffer,
        [] (const schema::MaterialIrFile& root, detail::UnpackBudget& budget) {
            // This walk runs on the serialized tables, where an absent vector is a null pointer,
            // hence the test before the loop. A vector added to the schema needs its own line here
            // to be counted.
            budget.add (root.entries());
            if (const auto* entries = root.entries())
                for (const auto* entry : *entries)
                {
                    budget.add (entry->name());
                    budget.addIrs (entry->irs());
                }
        });
    impl->version = detail::versionText (*impl->root->version);
    detail::collectIdsAndNames (impl->root->entries, impl->ids, impl->names);
}

MtDat::~MtDat() = default;

const std::vector<std::int32_t>& MtDat::getIds() const
{
    return impl->ids;
}

const std::string& MtDat::getVersion() const
{
    return impl->version;
}

const std::string& MtDat::getName (std::int32_t id) const
{
    return detail::entryById<NotFound> (impl->root->entries, id).name;
}

const std::vector<std::string>& MtDat::getNames() const
{
    return impl->names;
}

kutil::AudioBufferPtr MtDat::getIr (const std::string& name, double sampleRate) const
{
    // The entry is found first, so an unknown name throws its own exception whatever the sample
    // rate is.
    return findIrForSampleRate (detail::entryByName<NotFound> (impl->root->entries, name).irs, sampleRate);
}

kutil::AudioBufferPtr MtDat::getIr (std::int32_t id, double sampleRate) const
{
    return findIrForSampleRate (detail::entryById<NotFound> (impl->root->entries, id).irs, sampleRate);
}
} // namespace fenvox::fenSerial

/*
 * Loads a room impulse-response file and serves responses and record lists from the unpacked tree.
 * Responses pass through scaledIr, which applies the entry's gain on each request, while the tree
 * keeps the unscaled samples. Record queries go by name only and treat the record table as
 * optional.
 */
#include "datafiles/RirDat.h"

#include "datafiles/DatFileReading.h"
#include "datafiles/EntryLookup.h"
#include "datafiles/SampleRateIrLookup.h"
#include "datafiles/schemas/RoomIrFile_generated.h"

namespace fenvox::fenSerial
{
namespace
{
    using NotFound = FlatBufferDatFileRirNameNotFoundException;

    kutil::AudioBufferPtr scaledIr (const schema::RoomEntryT& entry, double sampleRate)
    {
        // The gain changes the buffer in place, which is right only because the lookup returns a
        // new one; on a shared buffer a second call would scale twice. A stored 0.5 with gain 0.5
        // comes out as 0.25.
        auto buffer = findIrForSampleRate (entry.irs, sampleRate);
        buffer->applyGain (entry.gain);
        return buffer;
    }
} // namespace

struct RirDat::Impl
{
    std::unique_ptr<schema::RoomIrFileT> root;
    std::string version;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
};

RirDat::RirDat (const std::string& path, IFactory& factory) : impl (std::make_unique<Impl>())
{
    impl->root = detail::readRoot<schema::RoomIrFile> (
        path, factory.createFstream(), schema::RoomIrFileIdentifier(), &schema::VerifyRoomIrFileBuffer,
        [] (const schema::RoomIrFile& root, detail::UnpackBudget& budget) {
            budget.add (root.entries());
            if (const auto* entries = root.entries())
                for (const auto* entry : *entries)
                {
                    budget.add (entry->name());
                    budget.addIrs (entry->irs());
                    // The record table and the vector inside it are separate; the table must be
                    // present before its vector can be reached.
                    if (const auto* records = entry->records())
                        budget.add (records->records());
                }
        });
    impl->version = detail::versionText (*impl->root->version);
    detail::collectIdsAndNames (impl->root->entries, impl->ids, impl->names);
}

RirDat::~RirDat() = default;

const std::vector<std::int32_t>& RirDat::getIds() const
{
    return impl->ids;
}

const std::string& RirDat::getVersion() const
{
    return impl->version;
}

const std::string& RirDat::getName (std::int32_t id) const
{
    return detail::entryById<NotFound> (impl->root->entries, id).name;
}

const std::vector<std::string>& RirDat::getNames() const
{
    return impl->names;
}

kutil::AudioBufferPtr RirDat::getIr (const std::string& name, double sampleRate) const
{
    return scaledIr (detail::entryByName<NotFound> (impl->root->entries, name), sampleRate);
}

kutil::AudioBufferPtr RirDat::getIr (std::int32_t id, double sampleRate) const
{
    return scaledIr (detail::entryById<NotFound> (impl->root->entries, id), sampleRate);
}

RirRecordList RirDat::getRecords (const std::string& name) const
{
    const auto& table = detail::entryByName<NotFound> (impl->root->entries, name).records;
    RirRecordList list;
    if (table == nullptr)
        return list;
    list.records.reserve (table->records.size());
    // The braces fill RirRecord in the order a, b, c, d. The first three share a type, so a mix-up
    // would compile unnoticed.
    for (const auto& record : table->records)
        list.records.push_back ({ record.a(), record.b(), record.c(), static_cast<float> (record.d()) });
    // A table that is present but empty still passes on its flag, unlike a missing table.
    list.flag = table->flag;
    return list;
}

std::uint64_t RirDat::getRecordCount (const std::string& name) const
{
    // Gives the size without copying the records. A result of 0 means either no table or an empty
    // one; an unknown name throws.
    const auto& table = detail::entryByName<NotFound> (impl->root->entries, name).records;
    return table != nullptr ? table->records.size() : 0;
}
} // namespace fenvox::fenSerial

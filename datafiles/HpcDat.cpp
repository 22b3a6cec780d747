/*
 * Loads a headphone impulse-response file into an object tree and answers each query from that
 * tree. The constructor does the reading: readRoot fills root, and the version text, ids and names
 * are then derived from it, so readRoot has to come first. The getIr overloads differ only in how
 * they find the entry; variantIr then picks the variant and the sample rate for both. Nothing in
 * Impl changes after construction, so returned references hold for the reader's lifetime.
 */
#include "datafiles/HpcDat.h"

#include "datafiles/DatFileReading.h"
#include "datafiles/EntryLookup.h"
#include "datafiles/SampleRateIrLookup.h"
#include "datafiles/schemas/HeadphoneIrFile_generated.h"

namespace fenvox::fenSerial
{
namespace
{
    using NotFound = FlatBufferDatFileHpcNameNotFoundException;

    kutil::AudioBufferPtr variantIr (const schema::HeadphoneEntryT& entry, std::int32_t selector, double sampleRate)
    {
        // Selector 0 wants flag 1; 1, -1 or any other value wants flag 0. The first variant with
        // that flag decides: if it lacks the sample rate, later variants are not tried.
        const std::uint8_t wanted = selector == 0 ? 1 : 0;
        for (const auto& variant : entry.variants)
            if (variant->flag == wanted)
                return findIrForSampleRate (variant->irs, sampleRate);
        // The pointer is not null here, so a caller recognises a missing variant by the empty
        // buffer, whereas an unknown name or id throws.
        return kutil::AudioBufferPtr (new kutil::AudioBuffer<float> (0, kutil::BufferSize {}));
    }
} // namespace

struct HpcDat::Impl
{
    std::unique_ptr<schema::HeadphoneIrFileT> root;
    std::string version;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
};

HpcDat::HpcDat (const std::string& path, IFactory& factory) : impl (std::make_unique<Impl>())
{
    impl->root = detail::readRoot<schema::HeadphoneIrFile> (
        path, factory.createFstream(), schema::HeadphoneIrFileIdentifier(), &schema::VerifyHeadphoneIrFileBuffer,
        [] (const schema::HeadphoneIrFile& root, detail::UnpackBudget& budget) {
            budget.add (root.entries());
            if (const auto* entries = root.entries())
                for (const auto* entry : *entries)
                {
                    budget.add (entry->name());
                    budget.add (entry->variants());
                    if (const auto* variants = entry->variants())
                        for (const auto* variant : *variants)
                            budget.addIrs (variant->irs());
                }
        });
    impl->version = detail::versionText (*impl->root->version);
    detail::collectIdsAndNames (impl->root->entries, impl->ids, impl->names);
}

// Defaulted here, where Impl is complete, because unique_ptr needs the whole type to delete it.
HpcDat::~HpcDat() = default;

const std::vector<std::int32_t>& HpcDat::getIds() const
{
    return impl->ids;
}

const std::string& HpcDat::getVersion() const
{
    return impl->version;
}

const std::string& HpcDat::getName (std::int32_t id) const
{
    return detail::entryById<NotFound> (impl->root->entries, id).name;
}

const std::vector<std::string>& HpcDat::getNames() const
{
    return impl->names;
}

kutil::AudioBufferPtr HpcDat::getIr (const std::string& name, std::int32_t selector, double sampleRate) const
{
    return variantIr (detail::entryByName<NotFound> (impl->root->entries, name), selector, sampleRate);
}

kutil::AudioBufferPtr HpcDat::getIr (std::int32_t id, std::int32_t selector, double sampleRate) const
{
    return variantIr (detail::entryById<NotFound> (impl->root->entries, id), selector, sampleRate);
}
} // namespace fenvox::fenSerial

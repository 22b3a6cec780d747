/*
 * Loads a whole file of impulse responses in the constructor and answers later queries from
 * memory. The unpacked root and the version text taken from it live in Impl and stay unchanged
 * after construction. A query narrows the search in two steps, first to the entry with the id and
 * then to the sample rate within it.
 */
#include "datafiles/VndDat.h"

#include "datafiles/DatFileReading.h"
#include "datafiles/EntryLookup.h"
#include "datafiles/SampleRateIrLookup.h"
#include "datafiles/schemas/VndFile_generated.h"

namespace fenvox::fenSerial
{
struct VndDat::Impl
{
    std::unique_ptr<schema::VndFileT> root;
    std::string version;
};

VndDat::VndDat (const std::string& path, IFactory& factory) : impl (std::make_unique<Impl>())
{
    impl->root = detail::readRoot<schema::VndFile> (path, factory.createFstream(), schema::VndFileIdentifier(),
                                                    &schema::VerifyVndFileBuffer,
                                                    [] (const schema::VndFile& root, detail::UnpackBudget& budget) {
                                                        budget.add (root.entries());
                                                        // The accessor gives null when the file leaves the
                                                        // vector out.
                                                        if (const auto* entries = root.entries())
                                                            for (const auto* entry : *entries)
                                                                budget.addIrs (entry->irs());
                                                    });
    // This reads the root, so it must follow the assignment above.
    impl->version = detail::versionText (*impl->root->version);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
VndDat::~VndDat() = default;

const std::string& VndDat::getVersion() const
{
    return impl->version;
}

kutil::AudioBufferPtr VndDat::getIr (std::int32_t id, double sampleRate) const
{
    const auto& entry = detail::entryById<FlatBufferDatFileVndNameNotFoundException> (impl->root->entries, id);
    return findIrForSampleRate (entry.irs, sampleRate);
}
} // namespace fenvox::fenSerial

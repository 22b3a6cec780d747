/*
 * Loads the impulse-response file of a single reverb, so there is no entry lookup: the three
 * response getters go straight to their own list in the data table and differ only in that list.
 * The constructor rejects a file without data or timing, and the getters rely on this when they
 * dereference data without a test.
 */
#include "datafiles/NlirDat.h"

#include "datafiles/DatFileReading.h"
#include "datafiles/SampleRateIrLookup.h"
#include "datafiles/schemas/NlirFile_generated.h"

namespace fenvox::fenSerial
{
struct NlirDat::Impl
{
    std::unique_ptr<schema::NlirFileT> root;
    std::string version;
    IrTiming timing;
};

NlirDat::NlirDat (const std::string& path, IFactory& factory) : impl (std::make_unique<Impl>())
{
    impl->root = detail::readRoot<schema::NlirFile> (path, factory.createFstream(), schema::NlirFileIdentifier(),
                                                     &schema::VerifyNlirFileBuffer,
                                                     [] (const schema::NlirFile& root, detail::UnpackBudget& budget) {
                                                         const auto* data = root.data();
                                                         // Throwing here ends the constructor, so no reader
                                                         // exists without these two tables. Data is tested
                                                         // first because timing is reached through it.
                                                         if (data == nullptr || data->timing() == nullptr)
                                                             throw FlatbufferDatFileReadableException();
                                                         budget.addIrs (data->first());
                                                         budget.addIrs (data->second());
                                                         budget.addIrs (data->third());
                                                     });
    impl->version = detail::versionText (*impl->root->version);
    // The values are copied in the field order of IrTiming. Both are floats, so swapping them
    // would still compile.
    impl->timing = { impl->root->data->timing->rt60Ms(), impl->root->data->timing->delayMs() };
}

NlirDat::~NlirDat() = default;

std::int32_t NlirDat::getId() const
{
    return impl->root->data->id;
}

const std::string& NlirDat::getVersion() const
{
    return impl->version;
}

kutil::AudioBufferPtr NlirDat::getFirstIr (double sampleRate) const
{
    return findIrForSampleRate (impl->root->data->first, sampleRate);
}

kutil::AudioBufferPtr NlirDat::getSecondIr (double sampleRate) const
{
    return findIrForSampleRate (impl->root->data->second, sampleRate);
}

kutil::AudioBufferPtr NlirDat::getThirdIr (double sampleRate) const
{
    return findIrForSampleRate (impl->root->data->third, sampleRate);
}

const IrTiming& NlirDat::getTiming() const
{
    return impl->timing;
}
} // namespace fenvox::fenSerial

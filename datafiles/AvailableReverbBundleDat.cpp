/*
 * Loads the reverb bundle in the constructor and answers the getters from memory afterwards. The
 * constructor has readRoot check and unpack the file, then converts the version, sample rates and
 * entries into the library's public types, while status and categories are served straight from
 * the unpacked root. References handed out by the getters last as long as the object.
 */
#include "datafiles/AvailableReverbBundleDat.h"

#include "datafiles/DatFileReading.h"
#include "datafiles/schemas/ReverbBundle_generated.h"

namespace fenvox::fenSerial
{
struct AvailableReverbBundleDat::Impl
{
    std::unique_ptr<schema::ReverbBundleT> root;
    std::string version;
    std::vector<double> sampleRates;
    std::vector<ReverbEntry> entries;
};

AvailableReverbBundleDat::AvailableReverbBundleDat (const std::string& path, IFactory& factory)
    : impl (std::make_unique<Impl>())
{
    impl->root = detail::readRoot<schema::ReverbBundle> (
        path, factory.createFstream(), schema::ReverbBundleIdentifier(), &schema::VerifyReverbBundleBuffer,
        [] (const schema::ReverbBundle& root, detail::UnpackBudget& budget) {
            // Unpacking copies a vector and also the strings in it, so both are counted; whatever
            // this walk leaves out escapes the size limit. add() accepts null, but the loops need
            // their own check because a file may omit either list.
            budget.add (root.sampleRates());
            budget.add (root.categories());
            if (const auto* categories = root.categories())
                for (const auto* category : *categories)
                    budget.add (category);
            budget.add (root.entries());
            if (const auto* entries = root.entries())
                for (const auto* entry : *entries)
                    budget.add (entry->name());
        });
    // readRoot throws when the root has no version, so the pointer is set here.
    impl->version = detail::versionText (*impl->root->version);

    impl->sampleRates.reserve (impl->root->sampleRates.size());
    for (const auto rate : impl->root->sampleRates)
        impl->sampleRates.push_back (static_cast<double> (rate));
    impl->entries.reserve (impl->root->entries.size());
    for (const auto& entry : impl->root->entries)
        impl->entries.push_back ({ entry->name, entry->category });
}

AvailableReverbBundleDat::~AvailableReverbBundleDat() = default;

const std::string& AvailableReverbBundleDat::getVersion() const
{
    return impl->version;
}

std::int32_t AvailableReverbBundleDat::getStatus() const
{
    return impl->root->status;
}

const std::vector<double>& AvailableReverbBundleDat::getSampleRates() const
{
    return impl->sampleRates;
}

const std::vector<std::string>& AvailableReverbBundleDat::getCategories() const
{
    return impl->root->categories;
}

const std::vector<ReverbEntry>& AvailableReverbBundleDat::getEntries() const
{
    return impl->entries;
}
} // namespace fenvox::fenSerial

/*
 * Tells whether a bundle's files can all be found, by running the search for their names and
 * turning its missing-file and duplicate-file exceptions into false; other exceptions pass through
 * to the caller.
 */
#include "plugin/core/services/FileSystemLocation.h"

#include "plugin/core/services/LocationExceptions.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fenvox::reverb
{
bool areAllReverbFilesAvailable (const ReverbBundleInfo& bundleInfo,
                                 std::unique_ptr<core::IFileSystemLocation> location)
{
    // Held in a local so that the location is destroyed when this function ends, on each path out.
    const auto owned = std::move (location);
    // Tested before the null check, so a bundle with a non-zero status gives false even without a
    // location.
    if (bundleInfo.status != 0)
        return false;
    if (owned == nullptr)
        throw std::invalid_argument ("areAllReverbFilesAvailable needs a location");

    std::vector<std::string> names;
    names.reserve (bundleInfo.entries.size());
    for (const auto& entry : bundleInfo.entries)
        names.push_back (entry.name);
    try
    {
        owned->findReverbFiles (names);
    }
    catch (const core::NlirFileNotFoundException&)
    {
        return false;
    }
    catch (const core::NlirFileDuplicatesFoundException&)
    {
        return false;
    }
    return true;
}
} // namespace fenvox::reverb

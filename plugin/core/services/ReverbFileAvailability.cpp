#include "plugin/core/services/FileSystemLocation.h"

#include "plugin/core/services/LocationExceptions.h"

#include <memory>
#include <stdexcept>

namespace fenvox::reverb
{
bool areAllReverbFilesAvailable (const ReverbBundleInfo& bundleInfo,
                                 std::unique_ptr<core::IFileSystemLocation> location)
{
    const auto owned = std::move (location);
    if (bundleInfo.status != 0)
        return false;
    if (owned == nullptr)
        throw std::invalid_argument ("areAllReverbFilesAvailable needs a location");

    try
    {
        for (const auto& entry : bundleInfo.entries)
            owned->findReverbFile (entry.name);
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

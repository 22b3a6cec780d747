#pragma once

#include <string>
#include <vector>

namespace fenvox::reverb::core
{
/** Finds the data file of one reverb in the machine data folder. */
class IFileSystemLocation
{
public:
    virtual ~IFileSystemLocation() = default;

    /** The full UTF-8 path of the one data file named after the entry. Throws
        NlirFileNotFoundException or NlirFileDuplicatesFoundException. */
    virtual std::string findReverbFile (const std::string& entryName) = 0;

    /** The paths of several entries' files, in order; throws as findReverbFile does for the first
        entry that fails. A location that can should look at the folder once for all of them. */
    virtual std::vector<std::string> findReverbFiles (const std::vector<std::string>& entryNames)
    {
        std::vector<std::string> paths;
        paths.reserve (entryNames.size());
        for (const auto& name : entryNames)
            paths.push_back (findReverbFile (name));
        return paths;
    }
};
} // namespace fenvox::reverb::core

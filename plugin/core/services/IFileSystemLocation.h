#pragma once

#include <string>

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
};
} // namespace fenvox::reverb::core

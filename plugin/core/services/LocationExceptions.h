/*
 * Gives each way a lookup can fail its own type, so a caller can tell them apart or catch them
 * together as std::runtime_error.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace fenvox::reverb::core
{
class ReverbBundleNotFoundException : public std::runtime_error
{
public:
    ReverbBundleNotFoundException() : std::runtime_error ("found no available_reverb_bundle.dat file") {}
};

class NlirFileNotFoundException : public std::runtime_error
{
public:
    // The entry name goes into the message as given, wildcards included.
    explicit NlirFileNotFoundException (const std::string& entryName)
        : std::runtime_error ("found no .dat files with '" + entryName + "'")
    {
    }
};

class NlirFileDuplicatesFoundException : public std::runtime_error
{
public:
    explicit NlirFileDuplicatesFoundException (const std::string& entryName)
        : std::runtime_error ("found multiple .dat files with '" + entryName + "'")
    {
    }
};
} // namespace fenvox::reverb::core

#pragma once

#include <stdexcept>
#include <string>

namespace fenvox::datafolder
{
/** A data folder or one of its files could not be written; the message says which and why. */
class DataFolderError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** The target file exists and replacing it was not asked for. */
class DataFileExistsError : public std::runtime_error
{
public:
    explicit DataFileExistsError (const std::string& path)
        : std::runtime_error (path + " exists; pass --force to replace it")
    {
    }
};
} // namespace fenvox::datafolder

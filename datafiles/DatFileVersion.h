#pragma once

#include <cstdint>
#include <string>

namespace fenvox::fenSerial
{
/** The version of a data file: field 0 of every root table. */
struct DatFileVersion
{
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;
};

/** major.minor.patch in signed decimal, e.g. "1.3.0" or "-1.0.12". */
std::string versionToString (const DatFileVersion& version);
} // namespace fenvox::fenSerial

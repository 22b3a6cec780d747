/*
 * Joins the three version numbers with dots, unpadded: 1, 2 and 10 give "1.2.10".
 */
#include "datafiles/DatFileVersion.h"

namespace fenvox::fenSerial
{
std::string versionToString (const DatFileVersion& version)
{
    return std::to_string (version.major) + "." + std::to_string (version.minor) + "." + std::to_string (version.patch);
}
} // namespace fenvox::fenSerial

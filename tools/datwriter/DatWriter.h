#pragma once

#include "tools/datwriter/DatDescriptions.h"

#include <cstdint>
#include <string>
#include <vector>

/** Writes data files of every kind from plain descriptions. Each function returns the complete
    file: a FlatBuffers buffer with the kind's file identifier. */
namespace fenvox::datwriter
{
std::vector<std::uint8_t> writeBundle (const BundleDescription& description);
std::vector<std::uint8_t> writeNlir (const NlirDescription& description);
std::vector<std::uint8_t> writeHeadphone (const HeadphoneDescription& description);
std::vector<std::uint8_t> writeMaterial (const MaterialDescription& description);
std::vector<std::uint8_t> writeRoom (const RoomDescription& description);
std::vector<std::uint8_t> writeVnd (const VndDescription& description);
std::vector<std::uint8_t> writeHrir (const HrirDescription& description);

/** Writes the bytes to the file at path (UTF-8), replacing it. Throws std::runtime_error when the
    file cannot be written completely. */
void saveFile (const std::string& path, const std::vector<std::uint8_t>& bytes);
} // namespace fenvox::datwriter

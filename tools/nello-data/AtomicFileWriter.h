#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::datafolder
{
/** Writes a whole file so that nobody ever sees a part of it: the bytes go to a temporary file in
    the target's folder, which is synced and then renamed to the target. On any failure the
    temporary file is removed and the target is left as it was.

    Without `replace` an existing target is never touched: the rename becomes a hard link that
    fails when the name exists (DataFileExistsError). Other failures: DataFolderError. */
void writeFileAtomically (const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace);
} // namespace fenvox::datafolder

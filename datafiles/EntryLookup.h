/*
 * Searches entry lists linearly by name or id and splits them into parallel id and name lists. The
 * caller picks the exception type for a failed search as the first template argument.
 */
#pragma once

// Internal to the library: lookups over unpacked entry lists, first match in file order.

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::fenSerial::detail
{
// The reference points at the caller's own entry and is valid only while that entry lives.
template <typename NotFound, typename Entries>
const auto& entryByName (const Entries& entries, const std::string& name)
{
    for (const auto& entry : entries)
        if (entry->name == name)
            return *entry;
    throw NotFound();
}

template <typename NotFound, typename Entries>
const auto& entryById (const Entries& entries, std::int32_t id)
{
    for (const auto& entry : entries)
        if (entry->id == id)
            return *entry;
    throw NotFound();
}

// Appends without clearing, so ids[i] and names[i] belong together only if both vectors start out
// equally long.
template <typename Entries>
void collectIdsAndNames (const Entries& entries, std::vector<std::int32_t>& ids, std::vector<std::string>& names)
{
    ids.reserve (entries.size());
    names.reserve (entries.size());
    for (const auto& entry : entries)
    {
        ids.push_back (entry->id);
        names.push_back (entry->name);
    }
}
} // namespace fenvox::fenSerial::detail

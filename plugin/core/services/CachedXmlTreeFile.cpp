/*
 * Serves a parsed tree from memory while the file's stamp stays the same. A read takes a fresh
 * stamp, then under the lock either returns the kept tree or replaces tree, stamp and flag
 * together. Forgetting clears the flag alone, which is enough to force the next read to refresh.
 */
#include "plugin/core/services/CachedXmlTreeFile.h"

#include "plugin/core/services/NativeFiles.h"
#include "plugin/core/services/XmlTreeFile.h"

#include <utility>

namespace fenvox::reverb
{
bool CachedXmlTreeFile::Stamp::operator== (const Stamp& other) const noexcept
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
           && seconds == other.seconds && nanoseconds == other.nanoseconds;
}

CachedXmlTreeFile::CachedXmlTreeFile (std::string filePath) : path (std::move (filePath)) {}

CachedXmlTreeFile::Stamp CachedXmlTreeFile::stampNow() const
{
    Stamp now;
    const auto file = stampOf (path);
    // A missing file keeps the default stamp, so two misses in a row compare equal and the second
    // is answered from the cache.
    if (! file.has_value())
        return now;
    now.exists = true;
    now.device = file->device;
    now.inode = file->inode;
    now.size = file->size;
    now.seconds = file->seconds;
    now.nanoseconds = file->nanoseconds;
    return now;
}

juce::ValueTree CachedXmlTreeFile::read() const
{
    const auto now = stampNow();
    const std::lock_guard<std::mutex> guard (lock);
    if (valid && now == stamp)
        return tree;

    // A change between the attribute query and the read shows in the next query, which then
    // differs from the stamp kept here and reads again.
    tree = now.exists ? xmlTreeFile::readTree (juce::File (juce::String::fromUTF8 (path.c_str()))) : juce::ValueTree();
    stamp = now;
    valid = true;
    // Counts each refresh, including one that found no file.
    ++parses;
    // A ValueTree is a reference-counted handle, so callers share the cached node and a change
    // made through it shows in later reads.
    return tree;
}

void CachedXmlTreeFile::forget()
{
    const std::lock_guard<std::mutex> guard (lock);
    valid = false;
}

int CachedXmlTreeFile::getParseCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return parses;
}
} // namespace fenvox::reverb

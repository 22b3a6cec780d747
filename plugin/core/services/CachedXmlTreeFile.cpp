#include "plugin/core/services/CachedXmlTreeFile.h"

#include "plugin/core/services/XmlTreeFile.h"

#include <sys/stat.h>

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
    struct stat info;
    if (path.empty() || ::stat (path.c_str(), &info) != 0)
        return now;
    now.exists = true;
    now.device = static_cast<unsigned long long> (info.st_dev);
    now.inode = static_cast<unsigned long long> (info.st_ino);
    now.size = static_cast<long long> (info.st_size);
    now.seconds = static_cast<long long> (info.st_mtim.tv_sec);
    now.nanoseconds = static_cast<long long> (info.st_mtim.tv_nsec);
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
    ++parses;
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

#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <mutex>
#include <string>

namespace fenvox::reverb
{
/** One XML file's value tree (as xmlTreeFile::readTree gives it), read and parsed again only when
    the file's modification time, size or identity (device and inode, which a replacing rename
    changes) differ from the last read. Polling a file that does not change then costs one
    attribute query. Safe to use from several threads. */
class CachedXmlTreeFile
{
public:
    explicit CachedXmlTreeFile (std::string path);

    /** The file's tree, or an invalid tree when it is missing or unreadable. */
    juce::ValueTree read() const;
    /** The next read parses the file whatever its attributes say. */
    void forget();

    /** How often the file has been parsed; for tests. */
    int getParseCount() const;

private:
    struct Stamp
    {
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, seconds = 0, nanoseconds = 0;
        bool operator== (const Stamp& other) const noexcept;
    };

    Stamp stampNow() const;

    std::string path;
    mutable std::mutex lock;
    mutable bool valid = false;
    mutable Stamp stamp;
    mutable juce::ValueTree tree;
    mutable int parses = 0;
};
} // namespace fenvox::reverb

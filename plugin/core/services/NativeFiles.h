#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The operating system's file calls that the services need, over UTF-8 paths.
namespace fenvox::reverb
{
/** True when anything exists under the path, a folder too; false for the empty path. One
    attribute query, no open. */
bool pathExists (const std::string& path);

/** What tells one version of a file from another: identity (device and file number, which a
    replacing rename changes; 0 where the system's attribute query has none), size and last
    modification time. */
struct FileStamp
{
    unsigned long long device = 0, inode = 0;
    long long size = 0, seconds = 0, nanoseconds = 0;
};

/** The stamp of whatever is under the path, from one attribute query; nothing when the path is
    empty or names nothing. */
std::optional<FileStamp> stampOf (const std::string& path);

/** The whole content of a small regular file, followed by one zero byte (which ends a truncated
    UTF-8 sequence at the end of the text). Nothing when the path is empty or names anything but a
    regular file (a FIFO would block, so the open never waits), when the file is larger than
    maximumSize or grows while it is read, or when it cannot be read. Other readers and writers of
    the file are not shut out. */
std::optional<std::vector<char>> readRegularFile (const juce::File& file, std::size_t maximumSize);
} // namespace fenvox::reverb

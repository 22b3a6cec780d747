/*
 * Queries and reads files through POSIX calls, reporting failure as an empty result instead of an
 * exception. Queries go by path and follow symbolic links. Reading opens the file once and checks
 * and reads it through that one descriptor.
 */
#include "plugin/core/services/NativeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace fenvox::reverb
{
namespace
{
    // Owns the descriptor, so each early return closes it; copying is deleted because two owners
    // would close it twice.
    struct FileDescriptor
    {
        explicit FileDescriptor (int d) : fd (d) {}
        ~FileDescriptor()
        {
            if (fd >= 0)
                ::close (fd);
        }
        FileDescriptor (const FileDescriptor&) = delete;
        FileDescriptor& operator= (const FileDescriptor&) = delete;
        int fd;
    };
} // namespace

bool pathExists (const std::string& path)
{
    struct stat info;
    return ! path.empty() && ::stat (path.c_str(), &info) == 0;
}

std::optional<FileStamp> stampOf (const std::string& path)
{
    struct stat info;
    if (path.empty() || ::stat (path.c_str(), &info) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<unsigned long long> (info.st_dev);
    stamp.inode = static_cast<unsigned long long> (info.st_ino);
    stamp.size = static_cast<long long> (info.st_size);
    stamp.seconds = static_cast<long long> (info.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<long long> (info.st_mtim.tv_nsec);
    return stamp;
}

std::optional<std::vector<char>> readRegularFile (const juce::File& file, std::size_t maximumSize)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return std::nullopt;

    // Non-blocking, so that a FIFO in place of the file cannot stall the open.
    FileDescriptor descriptor (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // Asks the open descriptor, not the path, so type and size belong to the very file that is
    // read, even if the path is replaced meanwhile.
    struct stat info;
    if (descriptor.fd < 0 || ::fstat (descriptor.fd, &info) != 0 || ! S_ISREG (info.st_mode)
        || static_cast<std::uint64_t> (info.st_size) > maximumSize)
        return std::nullopt;

    // One byte more than the file's size shows a file that grew meanwhile.
    const auto size = static_cast<std::size_t> (info.st_size);
    std::vector<char> bytes (size + 2, 0);
    std::size_t filled = 0;
    // A read may deliver fewer bytes than asked for, so it repeats until end of file or until the
    // extra byte is filled.
    while (filled < size + 1)
    {
        const auto got = ::read (descriptor.fd, bytes.data() + filled, size + 1 - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<std::size_t> (got);
    }

    if (filled > size)
        return std::nullopt;

    // The buffer began zeroed and at least one byte stays untouched, so the last byte kept is
    // zero. For a 10-byte file, 10 bytes read give 11, and a file cut to 6 meanwhile gives 7.
    bytes.resize (filled + 1);
    return bytes;
}
} // namespace fenvox::reverb

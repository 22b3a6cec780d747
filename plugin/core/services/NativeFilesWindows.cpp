#include "plugin/core/services/NativeFiles.h"

#include <windows.h>

#include <cstdint>

namespace fenvox::reverb
{
namespace
{
    struct FileHandle
    {
        explicit FileHandle (HANDLE h) : handle (h) {}
        ~FileHandle()
        {
            if (handle != INVALID_HANDLE_VALUE)
                CloseHandle (handle);
        }
        FileHandle (const FileHandle&) = delete;
        FileHandle& operator= (const FileHandle&) = delete;
        HANDLE handle;
    };
} // namespace

bool pathExists (const std::string& path)
{
    return ! path.empty()
           && GetFileAttributesW (juce::String::fromUTF8 (path.c_str()).toWideCharPointer()) != INVALID_FILE_ATTRIBUTES;
}

// The attribute query gives no file number, so the stamp holds size and write time only; the write
// time counts in 100 ns steps from 1601.
std::optional<FileStamp> stampOf (const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA info {};
    if (path.empty()
        || GetFileAttributesExW (juce::String::fromUTF8 (path.c_str()).toWideCharPointer(), GetFileExInfoStandard,
                                 &info)
               == FALSE)
        return std::nullopt;
    const auto ticks = (static_cast<unsigned long long> (info.ftLastWriteTime.dwHighDateTime) << 32)
                       | info.ftLastWriteTime.dwLowDateTime;
    FileStamp stamp;
    stamp.size = static_cast<long long> ((static_cast<unsigned long long> (info.nFileSizeHigh) << 32)
                                         | info.nFileSizeLow);
    stamp.seconds = static_cast<long long> (ticks / 10000000ull);
    stamp.nanoseconds = static_cast<long long> (ticks % 10000000ull) * 100;
    return stamp;
}

std::optional<std::vector<char>> readRegularFile (const juce::File& file, std::size_t maximumSize)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return std::nullopt;

    // Only a file on disk passes: a folder does not open without backup semantics, and a named
    // pipe or a device reports another file type.
    FileHandle opened (CreateFileW (path.toWideCharPointer(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size {};
    if (opened.handle == INVALID_HANDLE_VALUE || GetFileType (opened.handle) != FILE_TYPE_DISK
        || GetFileSizeEx (opened.handle, &size) == FALSE || size.QuadPart < 0
        || static_cast<std::uint64_t> (size.QuadPart) > maximumSize)
        return std::nullopt;

    // One byte more than the file's size shows a file that grew meanwhile.
    const auto expected = static_cast<std::size_t> (size.QuadPart);
    std::vector<char> bytes (expected + 2, 0);
    std::size_t filled = 0;
    while (filled < expected + 1)
    {
        DWORD got = 0;
        if (ReadFile (opened.handle, bytes.data() + filled, static_cast<DWORD> (expected + 1 - filled), &got, nullptr)
            == FALSE)
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }

    if (filled > expected)
        return std::nullopt;

    bytes.resize (filled + 1);
    return bytes;
}
} // namespace fenvox::reverb

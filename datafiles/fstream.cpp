/*
 * Puts a std::fstream behind the Ifstream interface, with checks of its own only in open, while
 * the other methods forward directly. Since open returns nothing, callers learn of a refused path
 * by asking good afterwards.
 */
#include "datafiles/fstream.h"

#include <filesystem>
#include <system_error>

namespace fenvox::fenSerial
{
void fstream::open (const std::string& path, std::ios_base::openmode mode)
{
    if (stream.is_open())
    {
        // The first file stays attached, so is_open still returns true here and good is what shows
        // the failure.
        stream.setstate (std::ios_base::failbit);
        return;
    }
    // The path is taken as UTF-8 whatever the locale; the platform's own form is derived from it.
    const auto nativePath = std::filesystem::u8path (path);
    // With an error_code a missing path yields false instead of an exception, and so fails like a
    // directory.
    std::error_code error;
    if (! std::filesystem::is_regular_file (nativePath, error))
    {
        stream.setstate (std::ios_base::failbit);
        return;
    }
    stream.open (nativePath, mode);
    // Clearing drops a fail flag left by an earlier refused open.
    if (stream.is_open())
        stream.clear();
    else
        stream.setstate (std::ios_base::failbit);
}

void fstream::close()
{
    stream.close();
}

bool fstream::good() const
{
    return stream.good();
}

bool fstream::is_open() const
{
    return stream.is_open();
}

void fstream::seekg (std::int64_t offset, std::ios_base::seekdir direction)
{
    stream.seekg (static_cast<std::streamoff> (offset), direction);
}

void fstream::seekg (std::streampos position)
{
    stream.seekg (position);
}

void fstream::read (char* destination, std::int64_t count)
{
    stream.read (destination, static_cast<std::streamsize> (count));
}

std::int64_t fstream::tellg()
{
    return static_cast<std::int64_t> (stream.tellg());
}
} // namespace fenvox::fenSerial

/*
 * Lets the data-file readers run on a block of memory instead of a file. The factory hands out a
 * new stream for each request, all over the same bytes and each with its own position and failure
 * flag. Nothing is copied, so the bytes must outlive the factory, its streams and whatever still
 * reads through them.
 */
#pragma once

#include "datafiles/Factory.h"

#include <algorithm>
#include <cstring>

namespace nello::fuzz
{
/** A stream over bytes in memory, so that a fuzz input reaches the readers without a file. */
class MemoryStream final : public fenvox::fenSerial::Ifstream
{
public:
    MemoryStream (const std::uint8_t* bytes, std::size_t size) : data (bytes), length (static_cast<std::int64_t> (size))
    {
    }

    // Ignores the name and the mode, so opening succeeds for any path; it neither rewinds nor
    // clears an earlier failure.
    void open (const std::string&, std::ios_base::openmode) override { opened = true; }
    void close() override { opened = false; }
    bool good() const override { return ! failed; }
    bool is_open() const override { return opened; }
    void seekg (std::int64_t offset, std::ios_base::seekdir direction) override
    {
        const std::int64_t base = direction == std::ios_base::beg   ? 0
                                  : direction == std::ios_base::end ? length
                                                                    : position;
        // A seek beyond either end stops there and does not count as a failure: with 100 bytes,
        // going 120 back from the end gives position 0.
        position = std::clamp<std::int64_t> (base + offset, 0, length);
    }
    void seekg (std::streampos to) override { seekg (static_cast<std::int64_t> (to), std::ios_base::beg); }
    // A short read copies what is left and makes good() false for the rest of the stream's life.
    // At position 96 of 100, asking for 8 bytes copies 4 and leaves the position at 100.
    void read (char* destination, std::int64_t count) override
    {
        const auto n = std::min (count, length - position);
        std::memcpy (destination, data + position, static_cast<std::size_t> (n));
        position += n;
        failed = failed || n < count;
    }
    std::int64_t tellg() override { return position; }

private:
    const std::uint8_t* data;
    std::int64_t length;
    std::int64_t position = 0;
    bool opened = false;
    bool failed = false;
};

/** The library's factory with every stream reading the same bytes. */
class MemoryFactory final : public fenvox::fenSerial::Factory
{
public:
    MemoryFactory (const std::uint8_t* bytes, std::size_t size) : data (bytes), length (size) {}
    std::unique_ptr<fenvox::fenSerial::Ifstream> createFstream() override
    {
        return std::make_unique<MemoryStream> (data, length);
    }

private:
    const std::uint8_t* data;
    std::size_t length;
};
} // namespace nello::fuzz

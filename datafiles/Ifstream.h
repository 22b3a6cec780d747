#pragma once

#include <cstdint>
#include <ios>
#include <string>

namespace fenvox::fenSerial
{
/** The binary input-file stream that the readers read their files through. */
class Ifstream
{
public:
    virtual ~Ifstream() = default;

    /** Opens the file at path (UTF-8). */
    virtual void open (const std::string& path, std::ios_base::openmode mode) = 0;
    virtual void close() = 0;
    /** True while no error flag is set. */
    virtual bool good() const = 0;
    /** True while a file is attached. */
    virtual bool is_open() const = 0;
    virtual void seekg (std::int64_t offset, std::ios_base::seekdir direction) = 0;
    virtual void seekg (std::streampos position) = 0;
    virtual void read (char* destination, std::int64_t count) = 0;
    /** The current position as a byte offset; -1 after a failure. */
    virtual std::int64_t tellg() = 0;
};
} // namespace fenvox::fenSerial

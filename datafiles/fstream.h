#pragma once

#include "datafiles/Ifstream.h"

#include <fstream>

namespace fenvox::fenSerial
{
/** Ifstream over a standard file stream. Other processes may read and write the file while it is
    open. Only regular files open: a directory, a device or a pipe sets the fail flag, so that a
    reader never blocks on a pipe or takes a directory's size for a file's. */
class fstream final : public Ifstream
{
public:
    /** Fails (sets the fail flag, changes nothing else) when a file is already attached. */
    void open (const std::string& path, std::ios_base::openmode mode) override;
    void close() override;
    bool good() const override;
    bool is_open() const override;
    void seekg (std::int64_t offset, std::ios_base::seekdir direction) override;
    void seekg (std::streampos position) override;
    void read (char* destination, std::int64_t count) override;
    std::int64_t tellg() override;

private:
    std::fstream stream;
};
} // namespace fenvox::fenSerial

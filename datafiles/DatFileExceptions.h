#pragma once

#include <stdexcept>

namespace fenvox::fenSerial
{
/** The data-file library's exceptions. Each derives directly from std::runtime_error and from
    nothing else, so a handler for one class never catches another. The two file-access classes
    share one message; callers tell them apart by class. */

/** The file does not exist or cannot be opened. */
class FlatbufferDatFileNotFoundException : public std::runtime_error
{
public:
    FlatbufferDatFileNotFoundException();
};

/** The file opened but is not a well-formed file of the reader's kind. */
class FlatbufferDatFileReadableException : public std::runtime_error
{
public:
    FlatbufferDatFileReadableException();
};

class FlatbufferDatSampleRateNotFoundException : public std::runtime_error
{
public:
    FlatbufferDatSampleRateNotFoundException();
};

class FlatBufferDatFileHpcNameNotFoundException : public std::runtime_error
{
public:
    FlatBufferDatFileHpcNameNotFoundException();
};

class FlatBufferDatFileHrirNotFoundException : public std::runtime_error
{
public:
    FlatBufferDatFileHrirNotFoundException();
};

class FlatBufferDatFileMtNameNotFoundException : public std::runtime_error
{
public:
    FlatBufferDatFileMtNameNotFoundException();
};

class FlatBufferDatFileRirNameNotFoundException : public std::runtime_error
{
public:
    FlatBufferDatFileRirNameNotFoundException();
};

class FlatBufferDatFileVndNameNotFoundException : public std::runtime_error
{
public:
    FlatBufferDatFileVndNameNotFoundException();
};

/** Nothing throws it; the NLIR loading maps it to an error code of its own. */
class FlatBufferDatFileNlirNameNotFoundException : public std::runtime_error
{
public:
    FlatBufferDatFileNlirNameNotFoundException();
};
} // namespace fenvox::fenSerial

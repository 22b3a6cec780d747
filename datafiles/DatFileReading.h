#pragma once

// Internal to the library: it includes the generated schema code.

#include "datafiles/DatFileExceptions.h"
#include "datafiles/DatFileVersion.h"
#include "datafiles/Ifstream.h"
#include "datafiles/schemas/DatCommon_generated.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fenvox::fenSerial::detail
{
/** The limits every file is checked against before anything of it is unpacked.

    - maxFileSize: larger files are refused before any byte is allocated (a stream that reports a
      huge or negative size included). 512 MiB holds several sample rates of a 6 s, 96 kHz,
      6-channel response many times over.
    - maxDepth: nesting of tables; no schema nests deeper than 6.
    - maxTables: tables visited by the verifier, also at most one per 8 bytes of the file (every
      distinct table needs its own 4-byte header and a 4-byte reference). This bounds the objects
      that unpacking makes.
    - Unpacked bytes (vectors and strings, counted as often as they are reached) must fit in the
      file's own size, and so must the zeros that pad every channel shorter than channel 0 to
      channel 0's length. A lookup copies held samples and adds those zeros, so every response
      (and all of them together) comes out at most twice the file's size.
      A file written without shared offsets always passes the first count. It passes the second
      whenever its zeros are no more than its samples: every file whose responses have one or two
      channels, whatever their lengths, and every file whose channels are as long as channel 0.
      A file whose offsets point many times at one large vector, or that sets many short channels
      beside a long channel 0, would otherwise unpack into far more memory than it occupies. */
struct DatFileLimits
{
    static constexpr std::int64_t maxFileSize = std::int64_t { 512 } * 1024 * 1024;
    static constexpr flatbuffers::uoffset_t maxDepth = 16;
    static constexpr flatbuffers::uoffset_t maxTables = 4'000'000;
};

/** Opens path through the stream, reads the whole file into one zeroed block and closes it.
    Throws FlatbufferDatFileNotFoundException when the stream is not good after opening, and
    FlatbufferDatFileReadableException when no file is attached, its size is negative or above
    DatFileLimits::maxFileSize, or the read delivers less than that size. */
std::vector<std::uint8_t> readDatFileBytes (const std::string& path, std::unique_ptr<Ifstream> stream);

/** The file's size is at least 8, bytes 4-7 equal identifier, and the verifier accepts it within
    DatFileLimits; otherwise FlatbufferDatFileReadableException. */
void verifyDatFile (const std::vector<std::uint8_t>& bytes,
                    const char* identifier,
                    bool (*verify) (flatbuffers::Verifier&));

using IrList = flatbuffers::Vector<flatbuffers::Offset<schema::SampleRateIr>>;

/** Counts what unpacking a verified file would allocate (see DatFileLimits). */
class UnpackBudget
{
public:
    explicit UnpackBudget (std::uint64_t fileSize) : limit (fileSize) {}

    void add (const flatbuffers::String* text);
    template <typename T>
    void add (const flatbuffers::Vector<T>* vector)
    {
        if (vector != nullptr)
            addStored (std::uint64_t { vector->size() } * sizeof (T));
    }
    void addIrs (const IrList* irs);

    /** Throws FlatbufferDatFileReadableException when a count is above the file's size. */
    void check() const;

private:
    void addStored (std::uint64_t bytes);

    std::uint64_t limit;
    std::uint64_t stored = 0;
    std::uint64_t zeros = 0;
};

/** Reads, verifies and budgets a file of one kind and unpacks its whole root table. Root's table
    must have `version`; walk(root, budget) adds everything that unpacking the root copies. */
template <typename Root, typename Walk>
std::unique_ptr<typename Root::NativeTableType> readRoot (const std::string& path,
                                                          std::unique_ptr<Ifstream> stream,
                                                          const char* identifier,
                                                          bool (*verify) (flatbuffers::Verifier&),
                                                          Walk&& walk)
{
    const auto bytes = readDatFileBytes (path, std::move (stream));
    verifyDatFile (bytes, identifier, verify);
    const auto* root = flatbuffers::GetRoot<Root> (bytes.data());
    if (root->version() == nullptr)
        throw FlatbufferDatFileReadableException();
    UnpackBudget budget (bytes.size());
    walk (*root, budget);
    budget.check();
    return std::unique_ptr<typename Root::NativeTableType> (root->UnPack());
}

inline std::string versionText (const schema::DatFileVersion& version)
{
    return versionToString ({ version.major(), version.minor(), version.patch() });
}
} // namespace fenvox::fenSerial::detail

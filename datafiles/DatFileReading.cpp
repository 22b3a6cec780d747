/*
 * Takes a data file from disk to bytes that may be unpacked, through gates that readRoot runs in
 * order: read the whole file, verify its identifier and table structure, then count the memory
 * unpacking would take. The counting follows offsets without bounds checks of its own, so it
 * relies on the verifier having accepted the bytes. UnpackBudget just accumulates; nothing is
 * refused for size until check() runs, before UnPack().
 */
#include "datafiles/DatFileReading.h"

#include <algorithm>

namespace fenvox::fenSerial::detail
{
std::vector<std::uint8_t> readDatFileBytes (const std::string& path, std::unique_ptr<Ifstream> stream)
{
    stream->open (path, std::ios_base::in | std::ios_base::binary);
    if (! stream->good())
        throw FlatbufferDatFileNotFoundException();
    if (! stream->is_open())
        throw FlatbufferDatFileReadableException();

    stream->seekg (0, std::ios_base::end);
    const auto size = stream->tellg();
    stream->seekg (0, std::ios_base::beg);
    // tellg() gives -1 on failure, so this must come before the cast to size_t, which would turn
    // it into a huge allocation.
    if (size < 0 || size > DatFileLimits::maxFileSize)
    {
        stream->close();
        throw FlatbufferDatFileReadableException();
    }

    std::vector<std::uint8_t> bytes (static_cast<std::size_t> (size), 0);
    if (! bytes.empty())
        stream->read (reinterpret_cast<char*> (bytes.data()), size);
    // A file that shrank after its size was taken reads short; its zeroed tail could still pass
    // the verifier as different data, so a short read fails the file.
    const bool complete = stream->good();
    stream->close();
    if (! complete)
        throw FlatbufferDatFileReadableException();
    return bytes;
}

void verifyDatFile (const std::vector<std::uint8_t>& bytes,
                    const char* identifier,
                    bool (*verify) (flatbuffers::Verifier&))
{
    // The size test comes first so that memcmp stays inside the buffer; an empty file ends here.
    if (bytes.size() < 8 || std::memcmp (bytes.data() + 4, identifier, 4) != 0)
        throw FlatbufferDatFileReadableException();
    // An 800-byte file may have 800 / 8 + 16 = 116 tables; from about 32 MB on, maxTables is the
    // bound.
    const auto tables = static_cast<flatbuffers::uoffset_t> (
        std::min<std::uint64_t> (DatFileLimits::maxTables, bytes.size() / 8 + 16));
    flatbuffers::Verifier verifier (bytes.data(), bytes.size(), DatFileLimits::maxDepth, tables);
    if (! verify (verifier))
        throw FlatbufferDatFileReadableException();
}

void UnpackBudget::add (const flatbuffers::String* text)
{
    // The extra byte is the string's terminator.
    if (text != nullptr)
        addStored (std::uint64_t { text->size() } + 1);
}

void UnpackBudget::addIrs (const IrList* irs)
{
    if (irs == nullptr)
        return;
    add (irs);
    for (const auto* ir : *irs)
    {
        const auto* channels = ir->channels();
        if (channels == nullptr)
            continue;
        add (channels);
        const auto* first = channels->size() > 0 ? channels->Get (0)->samples() : nullptr;
        const std::uint64_t length = first != nullptr ? first->size() : 0;
        // With 1000 samples in channel 0, a channel of 200 adds 800 * 4 = 3200 bytes of zeros; a
        // longer one adds none.
        for (const auto* channel : *channels)
        {
            const auto* samples = channel->samples();
            add (samples);
            const std::uint64_t held = samples != nullptr ? samples->size() : 0;
            // Each term is below 2^30 in a file of at most 512 MiB; the sum is capped at limit + 1.
            zeros = std::min (zeros + (length - std::min (held, length)) * sizeof (float), limit + 1);
        }
    }
}

void UnpackBudget::addStored (std::uint64_t bytes)
{
    // Stopping at limit + 1 prevents overflow yet still fails check().
    stored = std::min (stored + bytes, limit + 1);
}

void UnpackBudget::check() const
{
    if (stored > limit || zeros > limit)
        throw FlatbufferDatFileReadableException();
}
} // namespace fenvox::fenSerial::detail

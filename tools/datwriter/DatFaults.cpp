/*
 * Damages finished FlatBuffers files by editing their raw bytes, since a builder would keep
 * offsets and lengths consistent. The functions that damage a file take it by value, so the
 * caller's bytes stay as they were. withVectorLength walks the buffer from the root: fieldPosition
 * finds a field through its table's vtable, follow goes to what the field points at, and readAt
 * and writeU32 check bounds on the way. writeNlirWithSharedChannel builds a new file with the
 * generated schema code instead.
 */
#include "tools/datwriter/DatFaults.h"

#include "datafiles/schemas/NlirFile_generated.h"

#include <cstring>
#include <stdexcept>

namespace fenvox::datwriter
{
namespace
{
    // Copies with memcpy because position need not be aligned for T. The bytes are taken in host
    // order, which matches the little-endian format only on a little-endian host.
    template <typename T>
    T readAt (const std::vector<std::uint8_t>& file, std::uint64_t position)
    {
        if (position + sizeof (T) > file.size())
            throw std::out_of_range ("position outside the file");
        T value;
        std::memcpy (&value, file.data() + position, sizeof (T));
        return value;
    }

    void writeU32 (std::vector<std::uint8_t>& file, std::uint64_t position, std::uint32_t value)
    {
        if (position + 4 > file.size())
            throw std::out_of_range ("position outside the file");
        std::memcpy (file.data() + position, &value, 4);
    }

    /** Position of the uoffset field `field` of the table at `table`; throws when it is absent. */
    std::uint64_t fieldPosition (const std::vector<std::uint8_t>& file, std::uint64_t table, std::uint16_t field)
    {
        // The distance to the vtable is signed: the vtable may lie before or after its table.
        const auto vtable = static_cast<std::int64_t> (table) - readAt<std::int32_t> (file, table);
        if (vtable < 0)
            throw std::out_of_range ("vtable outside the file");
        const auto vtableSize = readAt<std::uint16_t> (file, static_cast<std::uint64_t> (vtable));
        // Two 16-bit sizes precede the 16-bit field entries, so field 1 sits at byte 6 and needs a
        // vtable of at least 8 bytes. Trailing unset fields may have no entry at all.
        const std::uint64_t entry = 4u + 2u * field;
        if (entry + 2 > vtableSize)
            throw std::out_of_range ("field not present");
        const auto offset = readAt<std::uint16_t> (file, static_cast<std::uint64_t> (vtable) + entry);
        // An unset field that still has an entry is marked by 0.
        if (offset == 0)
            throw std::out_of_range ("field not present");
        return table + offset;
    }

    // Offsets count from where they are stored, not from the start of the file: 12 stored at
    // position 40 leads to 52.
    std::uint64_t follow (const std::vector<std::uint8_t>& file, std::uint64_t position)
    {
        return position + readAt<std::uint32_t> (file, position);
    }
} // namespace

std::vector<std::uint8_t> withIdentifier (std::vector<std::uint8_t> file, const std::string& identifier)
{
    // Stops at the end of a short file: one of 6 bytes takes only two characters.
    for (std::size_t i = 0; i < 4 && 4 + i < file.size(); ++i)
        file[4 + i] = i < identifier.size() ? static_cast<std::uint8_t> (identifier[i]) : 0;
    return file;
}

std::vector<std::uint8_t> truncated (std::vector<std::uint8_t> file, std::size_t size)
{
    if (size < file.size())
        file.resize (size);
    return file;
}

std::vector<std::uint8_t> withRootOffset (std::vector<std::uint8_t> file, std::uint32_t offset)
{
    writeU32 (file, 0, offset);
    return file;
}

std::vector<std::uint8_t>
withVectorLength (std::vector<std::uint8_t> file, const std::vector<FieldStep>& path, std::uint32_t length)
{
    if (path.empty())
        throw std::out_of_range ("empty path");
    auto table = follow (file, 0);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        const auto target = follow (file, fieldPosition (file, table, path[i].field));
        if (path[i].element == FieldStep::noElement)
        {
            table = target;
            continue;
        }
        if (path[i].element >= readAt<std::uint32_t> (file, target))
            throw std::out_of_range ("element not present");
        // The elements are 4-byte offsets behind the length word, so element 2 is stored at target
        // + 12.
        table = follow (file, target + 4 + 4ull * path[i].element);
    }
    writeU32 (file, follow (file, fieldPosition (file, table, path.back().field)), length);
    return file;
}

std::vector<std::uint8_t>
writeNlirWithSharedChannel (std::int32_t sampleRate, const std::vector<float>& samples, std::uint32_t references)
{
    namespace sc = fenSerial::schema;
    flatbuffers::FlatBufferBuilder builder;
    const auto channel = sc::CreateIrChannel (builder, builder.CreateVector (samples));
    // Each further reference costs 4 bytes in the file, however long the channel is.
    const std::vector<flatbuffers::Offset<sc::IrChannel>> channels (references, channel);
    const std::vector<flatbuffers::Offset<sc::SampleRateIr>> irs {
        sc::CreateSampleRateIr (builder, sampleRate, builder.CreateVector (channels))
    };
    const sc::IrTiming timing (0.0f, 0.0f);
    const auto data = sc::CreateNlirData (builder, 0, builder.CreateVector (irs), 0, 0, &timing);
    const sc::DatFileVersion version (1, 0, 0);
    sc::FinishNlirFileBuffer (builder, sc::CreateNlirFile (builder, &version, data));
    return { builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() };
}
} // namespace fenvox::datwriter

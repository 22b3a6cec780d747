/*
 * Turns the plain descriptions into finished FlatBuffers files, one write function per kind. Each
 * works from the leaves up: strings, sample vectors and response lists go into the builder first,
 * then the tables that refer to them, then the root, because a FlatBuffers table cannot be started
 * while another is under construction. The finishing call adds the root offset and file
 * identifier, and only after it may bytesOf copy the buffer out. The OrNone helpers and
 * OptionalVersion turn empty or unset values into null offsets and pointers, which the generated
 * code leaves out. saveFile is separate and takes any bytes.
 */
#include "tools/datwriter/DatWriter.h"

#include "datafiles/schemas/HeadphoneIrFile_generated.h"
#include "datafiles/schemas/HrirFile_generated.h"
#include "datafiles/schemas/MaterialIrFile_generated.h"
#include "datafiles/schemas/NlirFile_generated.h"
#include "datafiles/schemas/ReverbBundle_generated.h"
#include "datafiles/schemas/RoomIrFile_generated.h"
#include "datafiles/schemas/VndFile_generated.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fenvox::datwriter
{
namespace
{
    namespace fb = flatbuffers;
    namespace sc = fenSerial::schema;

    using Builder = fb::FlatBufferBuilder;

    // A null offset makes the generated Create function skip the field, so an empty list takes no
    // vector in the file.
    template <typename T>
    fb::Offset<fb::Vector<T>> scalarsOrNone (Builder& builder, const std::vector<T>& values)
    {
        return values.empty() ? 0 : builder.CreateVector (values);
    }

    template <typename T>
    fb::Offset<fb::Vector<fb::Offset<T>>> tablesOrNone (Builder& builder, const std::vector<fb::Offset<T>>& tables)
    {
        return tables.empty() ? 0 : builder.CreateVector (tables);
    }

    fb::Offset<fb::String> stringOrNone (Builder& builder, const std::string& text)
    {
        return text.empty() ? 0 : builder.CreateString (text);
    }

    // Shared by every kind that holds responses. It adds finished objects to the builder, so it
    // must run before the table that will hold the list is started; as an argument of a Create
    // call it does.
    fb::Offset<fb::Vector<fb::Offset<sc::SampleRateIr>>> writeIrList (Builder& builder, const IrList& list)
    {
        std::vector<fb::Offset<sc::SampleRateIr>> irs;
        for (const auto& ir : list)
        {
            std::vector<fb::Offset<sc::IrChannel>> channels;
            // A channel without samples still gets a table, which keeps the channels after it at
            // their positions.
            for (const auto& samples : ir.channels)
                channels.push_back (sc::CreateIrChannel (builder, scalarsOrNone (builder, samples)));
            irs.push_back (sc::CreateSampleRateIr (builder, ir.sampleRate, tablesOrNone (builder, channels)));
        }
        return tablesOrNone (builder, irs);
    }

    // Holds the converted version so that its address can be passed to a Create function. The
    // object must outlive that call, so callers keep it in a named local.
    struct OptionalVersion
    {
        explicit OptionalVersion (const std::optional<DatFileVersion>& v)
        {
            if (v)
                value = sc::DatFileVersion (v->major, v->minor, v->patch);
        }
        const sc::DatFileVersion* get() const { return value ? &*value : nullptr; }
        std::optional<sc::DatFileVersion> value;
    };

    // The builder owns its memory and frees it on return from the write function, hence the copy.
    // It fills its buffer from the back, so the file starts at GetBufferPointer, not at the start
    // of the allocation.
    std::vector<std::uint8_t> bytesOf (const Builder& builder)
    {
        return { builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() };
    }
} // namespace

std::vector<std::uint8_t> writeBundle (const BundleDescription& description)
{
    Builder builder;
    std::vector<fb::Offset<fb::String>> categories;
    // Empty category names are written as empty strings, not left out: a vector of offsets cannot
    // hold a null one, and dropping a name would shift the positions of those after it.
    for (const auto& category : description.categories)
        categories.push_back (builder.CreateString (category));
    std::vector<fb::Offset<sc::ReverbBundleEntry>> entries;
    for (const auto& entry : description.entries)
        entries.push_back (sc::CreateReverbBundleEntry (builder, stringOrNone (builder, entry.name), entry.category));

    // Separate statements fix the order in which the lists enter the buffer. As arguments of one
    // call they could be evaluated in any order, and the bytes could differ between compilers.
    const auto sampleRates = scalarsOrNone (builder, description.sampleRates);
    const auto categoryList = tablesOrNone (builder, categories);
    const auto entryList = tablesOrNone (builder, entries);
    const OptionalVersion version (description.version);
    sc::FinishReverbBundleBuffer (builder, sc::CreateReverbBundle (builder, version.get(), description.status,
                                                                   sampleRates, categoryList, entryList));
    return bytesOf (builder);
}

std::vector<std::uint8_t> writeNlir (const NlirDescription& description)
{
    Builder builder;
    // Stays null without data, which drops the id, all three lists and the timing together.
    fb::Offset<sc::NlirData> data = 0;
    if (description.withData)
    {
        const auto first = writeIrList (builder, description.first);
        const auto second = writeIrList (builder, description.second);
        const auto third = writeIrList (builder, description.third);
        // Declared outside the if because CreateNlirData receives a pointer to it; a null pointer
        // leaves the timing out.
        std::optional<sc::IrTiming> timing;
        if (description.timing)
            timing = sc::IrTiming (description.timing->rt60Ms, description.timing->delayMs);
        data = sc::CreateNlirData (builder, description.id, first, second, third, timing ? &*timing : nullptr);
    }
    const OptionalVersion version (description.version);
    sc::FinishNlirFileBuffer (builder, sc::CreateNlirFile (builder, version.get(), data));
    return bytesOf (builder);
}

std::vector<std::uint8_t> writeHeadphone (const HeadphoneDescription& description)
{
    Builder builder;
    std::vector<fb::Offset<sc::HeadphoneEntry>> entries;
    for (const auto& entry : description.entries)
    {
        // A fresh list per entry; its variants must be finished before the entry that refers to
        // them.
        std::vector<fb::Offset<sc::HeadphoneVariant>> variants;
        for (const auto& variant : entry.variants)
            variants.push_back (sc::CreateHeadphoneVariant (builder, variant.flag, writeIrList (builder, variant.irs)));
        const auto variantList = tablesOrNone (builder, variants);
        entries.push_back (
            sc::CreateHeadphoneEntry (builder, entry.id, stringOrNone (builder, entry.name), variantList));
    }
    const auto entryList = tablesOrNone (builder, entries);
    const OptionalVersion version (description.version);
    sc::FinishHeadphoneIrFileBuffer (builder, sc::CreateHeadphoneIrFile (builder, version.get(), entryList));
    return bytesOf (builder);
}

std::vector<std::uint8_t> writeMaterial (const MaterialDescription& description)
{
    Builder builder;
    std::vector<fb::Offset<sc::MaterialEntry>> entries;
    for (const auto& entry : description.entries)
    {
        // Written ahead of the call so that the name always precedes the responses in the buffer.
        const auto name = stringOrNone (builder, entry.name);
        entries.push_back (sc::CreateMaterialEntry (builder, entry.id, name, writeIrList (builder, entry.irs)));
    }
    const auto entryList = tablesOrNone (builder, entries);
    const OptionalVersion version (description.version);
    sc::FinishMaterialIrFileBuffer (builder, sc::CreateMaterialIrFile (builder, version.get(), entryList));
    return bytesOf (builder);
}

std::vector<std::uint8_t> writeRoom (const RoomDescription& description)
{
    Builder builder;
    std::vector<fb::Offset<sc::RoomEntry>> entries;
    for (const auto& entry : description.entries)
    {
        fb::Offset<sc::RirRecordTable> records = 0;
        // Set but empty records still produce a table carrying the flag, so a reader can tell them
        // from records that are not set.
        if (entry.records)
        {
            std::vector<sc::RirRecordStruct> structs;
            for (const auto& r : entry.records->records)
                structs.emplace_back (r.a, r.b, r.c, r.d);
            // Structs are stored inline in the vector, without an offset for each.
            const auto list = structs.empty() ? 0 : builder.CreateVectorOfStructs (structs);
            records = sc::CreateRirRecordTable (builder, list, entry.records->flag);
        }
        const auto name = stringOrNone (builder, entry.name);
        const auto irs = writeIrList (builder, entry.irs);
        entries.push_back (sc::CreateRoomEntry (builder, entry.id, name, entry.gain, irs, records));
    }
    const auto entryList = tablesOrNone (builder, entries);
    const OptionalVersion version (description.version);
    sc::FinishRoomIrFileBuffer (builder, sc::CreateRoomIrFile (builder, version.get(), entryList));
    return bytesOf (builder);
}

std::vector<std::uint8_t> writeVnd (const VndDescription& description)
{
    Builder builder;
    std::vector<fb::Offset<sc::VndEntry>> entries;
    // Only one argument here adds to the builder, so the evaluation order cannot change the bytes.
    for (const auto& entry : description.entries)
        entries.push_back (sc::CreateVndEntry (builder, entry.id, writeIrList (builder, entry.irs)));
    const auto entryList = tablesOrNone (builder, entries);
    const OptionalVersion version (description.version);
    sc::FinishVndFileBuffer (builder, sc::CreateVndFile (builder, version.get(), entryList));
    return bytesOf (builder);
}

std::vector<std::uint8_t> writeHrir (const HrirDescription& description)
{
    Builder builder;
    std::vector<fb::Offset<sc::HrirSetEntry>> sets;
    for (const auto& set : description.sets)
    {
        std::vector<fb::Offset<sc::HrirDirection>> directions;
        // A direction without responses still gets its table. Directions are identified by
        // position alone, so skipping one would move all later ones to wrong angles.
        for (const auto& direction : set.directions)
            directions.push_back (sc::CreateHrirDirection (builder, writeIrList (builder, direction)));
        const auto directionList = tablesOrNone (builder, directions);
        const auto name = stringOrNone (builder, set.name);
        sets.push_back (sc::CreateHrirSetEntry (builder, set.id, name, set.angularStep, directionList));
    }
    const auto setList = tablesOrNone (builder, sets);
    const OptionalVersion version (description.version);
    sc::FinishHrirFileBuffer (builder, sc::CreateHrirFile (builder, version.get(), setList));
    return bytesOf (builder);
}

// Opening truncates the file, so its old contents are lost even when a later write fails.
void saveFile (const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out (std::filesystem::u8path (path), std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    // Closing flushes the buffered bytes, so the check comes after it to catch a full disk too. A
    // failed open or write also leaves the stream in a failed state and ends in the same
    // exception.
    out.close();
    if (! out)
        throw std::runtime_error ("cannot write " + path);
}
} // namespace fenvox::datwriter

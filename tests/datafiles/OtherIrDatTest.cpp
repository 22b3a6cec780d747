/*
 * Round-trips headphone, room, material and vnd files: a test fills a description, writes it,
 * opens a reader and looks entries up by id or, where the kind has names, by name. Entries carry
 * distinct sample values, so the first sample of a result tells which entry or variant was chosen.
 * Where ids or names repeat, the first match in file order wins. An unknown entry throws an
 * exception of its own kind, whereas a known entry without the wanted rate throws the shared
 * sample rate exception.
 */
#include "datafiles/DatFileExceptions.h"
#include "datafiles/Factory.h"
#include "tests/datafiles/DatFileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace fenvox;
using namespace fenvox::fenSerial;
using nello::test::Channels;
using nello::test::channelsOf;
using nello::test::irAt;
using nello::test::TempDir;

// One channel of two equal samples at 48000, the rate most lookups below ask for. The value serves
// as a marker for the entry it was put in.
datwriter::IrList single (float value)
{
    return { irAt (48000, { { value, value } }) };
}

// Runs the call and passes only if it throws E, or a type derived from it, with exactly this
// message. Other exceptions are not caught here and leave the helper. A missing throw is recorded
// with ADD_FAILURE, which does not return, so the test goes on to its remaining calls. Comparing
// with a std::string makes EXPECT_EQ check the text and not the pointer.
template <typename E>
void expectThrowsWithMessage (const std::function<void()>& call, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "nothing thrown, expected: " << message;
    }
    catch (const E& e)
    {
        EXPECT_EQ (e.what(), message);
    }
}

class OtherIrDatTest : public ::testing::Test
{
protected:
    // Numbers the files f1, f2 and so on, so a test can hold several readers at once without one
    // file overwriting another.
    std::string write (const std::vector<std::uint8_t>& bytes)
    {
        return dir.write ("f" + std::to_string (++count), bytes);
    }

    TempDir dir;
    Factory factory;
    int count = 0;
};

TEST_F (OtherIrDatTest, HeadphoneVariantIsChosenByItsFlag)
{
    datwriter::HeadphoneDescription d;
    // The third entry repeats both the id and the name of the first. It shows up in the id and
    // name lists but is never reached by a lookup.
    d.entries = {
        { 3, "Open", { { 0, single (0.0f) }, { 1, single (1.0f) }, { 0, single (2.0f) } } },
        { 4, "Closed", { { 2, single (3.0f) } } },
        { 3, "Open", { { 1, single (9.0f) } } },
    };
    const auto reader = factory.createHpcDat (write (datwriter::writeHeadphone (d)));
    EXPECT_EQ (reader->getIds(), (std::vector<std::int32_t> { 3, 4, 3 }));
    EXPECT_EQ (reader->getNames(), (std::vector<std::string> { "Open", "Closed", "Open" }));
    EXPECT_EQ (reader->getName (4), "Closed");

    struct Case
    {
        std::int32_t selector;
        Channels expected;
    };
    // Selector 0 picks flag 1, and the other selectors tried, 5 and -1, pick flag 0. The variant
    // with 2.0 is never returned, because an earlier one already has flag 0.
    const std::vector<Case> cases {
        { 0, { { 1.0f, 1.0f } } }, // flag 1
        { 5, { { 0.0f, 0.0f } } }, // the first flag 0
        { -1, { { 0.0f, 0.0f } } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (channelsOf (*reader->getIr ("Open", c.selector, 48000.0)), c.expected) << c.selector;
        EXPECT_EQ (channelsOf (*reader->getIr (3, c.selector, 48000.0)), c.expected) << c.selector;
    }
    // "Closed" has only a variant with flag 2, which neither selector picks. That gives an empty 0
    // x 0 buffer and no exception, unlike the missing rate further down.
    for (const std::int32_t selector : { 0, 1 })
    {
        const auto none = reader->getIr ("Closed", selector, 48000.0);
        EXPECT_EQ (none->getNumChannels(), 0u);
        EXPECT_EQ (none->getNumSamples(), 0u);
    }
    EXPECT_THROW (reader->getIr ("Open", 0, 44100.0), FlatbufferDatSampleRateNotFoundException);
}

TEST_F (OtherIrDatTest, RoomEntryScalesByItsGainAndHasRecords)
{
    datwriter::RoomDescription d;
    // The gain is applied to the samples on reading: 1.0 * 0.5 = 0.5 and -3.0 * 0.5 = -1.5. A gain
    // of 0 is a real gain too and gives zeros, not the unscaled samples.
    d.entries = {
        { 1,
          "Half",
          0.5f,
          { irAt (48000, { { 1.0f, -3.0f } }) },
          datwriter::RoomRecords { { { -1, 2, 32767, 0.1 }, { 4, 5, 6, -2.5 } }, true } },
        { 2, "Silent", 0.0f, { irAt (48000, { { 1.0f, 2.0f } }) }, std::nullopt },
        { 3, "EmptyTable", 1.0f, {}, datwriter::RoomRecords {} },
    };
    const auto reader = factory.createRirDat (write (datwriter::writeRoom (d)));
    EXPECT_EQ (channelsOf (*reader->getIr ("Half", 48000.0)), (Channels { { 0.5f, -1.5f } }));
    EXPECT_EQ (channelsOf (*reader->getIr (1, 48000.0)), (Channels { { 0.5f, -1.5f } }));
    EXPECT_EQ (channelsOf (*reader->getIr ("Silent", 48000.0)), (Channels { { 0.0f, 0.0f } }));

    const auto list = reader->getRecords ("Half");
    ASSERT_EQ (list.records.size(), 2u);
    EXPECT_EQ (list.records[0].a, -1);
    EXPECT_EQ (list.records[0].b, 2);
    EXPECT_EQ (list.records[0].c, 32767);
    // 0.1 has no exact binary form, so the expected value is rounded to float first; comparing
    // with the double 0.1 would fail. -2.5 is exact and needs no cast.
    EXPECT_EQ (list.records[0].d, static_cast<float> (0.1));
    EXPECT_EQ (list.records[1].d, -2.5f);
    EXPECT_TRUE (list.flag);
    EXPECT_EQ (reader->getRecordCount ("Half"), 2u);

    // "Silent" has no record table and "EmptyTable" has one without records. Callers can't tell
    // them apart: both read as no records and a false flag.
    for (const std::string name : { "Silent", "EmptyTable" })
    {
        EXPECT_TRUE (reader->getRecords (name).records.empty()) << name;
        EXPECT_FALSE (reader->getRecords (name).flag) << name;
        EXPECT_EQ (reader->getRecordCount (name), 0u) << name;
    }
}

TEST_F (OtherIrDatTest, MaterialAndVndLookupsTakeTheFirstMatch)
{
    datwriter::MaterialDescription m;
    // Names and ids are searched independently. "Wood" and 7 both lead to the first entry, 8
    // reaches the second "Wood", and 7 never reaches "Glass".
    m.entries = { { 7, "Wood", single (1.0f) }, { 8, "Wood", single (2.0f) }, { 7, "Glass", single (3.0f) } };
    const auto material = factory.createMtDat (write (datwriter::writeMaterial (m)));
    EXPECT_EQ (channelsOf (*material->getIr ("Wood", 48000.0))[0][0], 1.0f);
    EXPECT_EQ (channelsOf (*material->getIr (7, 48000.0))[0][0], 1.0f);
    EXPECT_EQ (channelsOf (*material->getIr (8, 48000.0))[0][0], 2.0f);
    EXPECT_EQ (material->getName (7), "Wood");

    datwriter::VndDescription v;
    // Ids are signed, so -2 is an ordinary id and not a marker for a missing one.
    v.entries = { { 1, single (4.0f) }, { 1, single (5.0f) }, { -2, single (6.0f) } };
    const auto vnd = factory.createVndDat (write (datwriter::writeVnd (v)));
    EXPECT_EQ (channelsOf (*vnd->getIr (1, 48000.0))[0][0], 4.0f);
    EXPECT_EQ (channelsOf (*vnd->getIr (-2, 48000.0))[0][0], 6.0f);
    EXPECT_THROW (vnd->getIr (1, 44100.0), FlatbufferDatSampleRateNotFoundException);
}

TEST_F (OtherIrDatTest, UnknownEntriesThrowTheKindsException)
{
    datwriter::HeadphoneDescription h;
    // The entries hold no responses at all. The calls below must fail because the entry is
    // unknown, before a sample rate could matter.
    h.entries = { { 1, "A", {} } };
    datwriter::MaterialDescription m;
    m.entries = { { 1, "A", {} } };
    datwriter::RoomDescription r;
    r.entries = { { 1, "A", 1.0f, {}, {} } };
    datwriter::VndDescription v;
    v.entries = { { 1, {} } };
    const auto hpc = factory.createHpcDat (write (datwriter::writeHeadphone (h)));
    const auto mt = factory.createMtDat (write (datwriter::writeMaterial (m)));
    const auto rir = factory.createRirDat (write (datwriter::writeRoom (r)));
    const auto vnd = factory.createVndDat (write (datwriter::writeVnd (v)));

    const std::string hpcMessage = "Headphone type doesn't exist in the loaded Flatbuffer .dat file";
    const std::string mtMessage = "Material IR doesn't exist in the loaded Flatbuffer .dat file";
    const std::string rirMessage = "VirtualAcoustics::Type doesn't exist in the loaded Flatbuffer .dat file";
    using Hpc = FlatBufferDatFileHpcNameNotFoundException;
    using Mt = FlatBufferDatFileMtNameNotFoundException;
    using Rir = FlatBufferDatFileRirNameNotFoundException;

    expectThrowsWithMessage<Hpc> ([&] { hpc->getName (2); }, hpcMessage);
    // Names match byte for byte: neither a different case nor a trailing space finds "A".
    expectThrowsWithMessage<Hpc> ([&] { hpc->getIr ("a", 0, 48000.0); }, hpcMessage);
    expectThrowsWithMessage<Hpc> ([&] { hpc->getIr ("A ", 0, 48000.0); }, hpcMessage);
    expectThrowsWithMessage<Hpc> ([&] { hpc->getIr (2, 0, 48000.0); }, hpcMessage);
    expectThrowsWithMessage<Mt> ([&] { mt->getName (0); }, mtMessage);
    // The explicit length keeps the zero byte inside the string. A comparison that stopped at the
    // first zero byte would take this name for "A" and find the entry.
    expectThrowsWithMessage<Mt> ([&] { mt->getIr (std::string ("A\0", 2), 48000.0); }, mtMessage);
    expectThrowsWithMessage<Mt> ([&] { mt->getIr (2, 48000.0); }, mtMessage);
    expectThrowsWithMessage<Rir> ([&] { rir->getName (2); }, rirMessage);
    expectThrowsWithMessage<Rir> ([&] { rir->getIr ("B", 48000.0); }, rirMessage);
    expectThrowsWithMessage<Rir> ([&] { rir->getIr (2, 48000.0); }, rirMessage);
    expectThrowsWithMessage<Rir> ([&] { rir->getRecords ("B"); }, rirMessage);
    expectThrowsWithMessage<Rir> ([&] { rir->getRecordCount ("B"); }, rirMessage);
    expectThrowsWithMessage<FlatBufferDatFileVndNameNotFoundException> (
        [&] { vnd->getIr (2, 48000.0); },
        "VelvetNoiseDecorrelation IR doesn't exist in the loaded Flatbuffer .dat file");

    // The readers stay usable after a failed lookup.
    EXPECT_EQ (mt->getName (1), "A");
}

TEST_F (OtherIrDatTest, FilesWithoutEntriesHaveEmptyLists)
{
    // A file without entries still opens, and its lists come back empty instead of throwing.
    const auto hpc = factory.createHpcDat (write (datwriter::writeHeadphone ({})));
    const auto mt = factory.createMtDat (write (datwriter::writeMaterial ({})));
    const auto rir = factory.createRirDat (write (datwriter::writeRoom ({})));
    EXPECT_TRUE (hpc->getIds().empty() && hpc->getNames().empty());
    EXPECT_TRUE (mt->getIds().empty() && mt->getNames().empty());
    EXPECT_TRUE (rir->getIds().empty() && rir->getNames().empty());
}
} // namespace

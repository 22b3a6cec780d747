/*
 * Puts the .dat readers through well-formed, broken and oddly shaped files, and checks the
 * exception classes, the version text and the file stream beneath them. Files are built in memory
 * by the write functions, damaged by helpers where a test wants that, stored in a temporary
 * directory and opened through a Factory. The tables allKinds and irReaders pair a writer with its
 * reader, so that the tests loop over kinds; NLFN appears only in allKinds. The later stream tests
 * replace the real stream by ScriptedStream, whose StreamScript dictates what a reader sees and
 * records what it did, and which must outlive stream and factory.
 */
#include "datafiles/AvailableReverbBundleDat.h"
#include "datafiles/DatFileExceptions.h"
#include "datafiles/DatFileVersion.h"
#include "datafiles/Factory.h"
#include "datafiles/fstream.h"
#include "tests/datafiles/DatFileTestSupport.h"
#include "tools/datwriter/DatFaults.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <type_traits>

namespace
{
using namespace fenvox;
using namespace fenvox::fenSerial;
using namespace fenvox::datwriter;
using nello::test::irAt;
using nello::test::TempDir;

// ---------------------------------------------------------------------------------------------
// Exceptions and version text

template <typename E>
std::string messageOf()
{
    // E must be default-constructible. The text is copied into the returned string before the
    // temporary exception dies at the end of this statement.
    return E().what();
}

TEST (DatFileExceptions, EveryClassHasItsMessage)
{
    // The first two classes share one text, so a message alone cannot tell a missing file from an
    // unreadable one; only the exception type does.
    const std::vector<std::pair<std::string, std::string>> cases {
        { messageOf<FlatbufferDatFileNotFoundException>(), "Flatbuffer .dat file not readable" },
        { messageOf<FlatbufferDatFileReadableException>(), "Flatbuffer .dat file not readable" },
        { messageOf<FlatbufferDatSampleRateNotFoundException>(),
          "sample rate doesn't exist in the loaded Flatbuffer .dat file" },
        { messageOf<FlatBufferDatFileHpcNameNotFoundException>(),
          "Headphone type doesn't exist in the loaded Flatbuffer .dat file" },
        { messageOf<FlatBufferDatFileHrirNotFoundException>(),
          "HrirSet doesn't exist in the loaded Flatbuffer .dat file" },
        { messageOf<FlatBufferDatFileMtNameNotFoundException>(),
          "Material IR doesn't exist in the loaded Flatbuffer .dat file" },
        { messageOf<FlatBufferDatFileRirNameNotFoundException>(),
          "VirtualAcoustics::Type doesn't exist in the loaded Flatbuffer .dat file" },
        { messageOf<FlatBufferDatFileVndNameNotFoundException>(),
          "VelvetNoiseDecorrelation IR doesn't exist in the loaded Flatbuffer .dat file" },
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ (actual, expected);
}

TEST (DatFileExceptions, NoClassCatchesAnother)
{
    static_assert (std::is_base_of_v<std::runtime_error, FlatBufferDatFileNlirNameNotFoundException>);
    // Checked in both directions, since either class deriving from the other would let one handler
    // take both failures.
    static_assert (! std::is_base_of_v<FlatbufferDatFileNotFoundException, FlatbufferDatFileReadableException>);
    static_assert (! std::is_base_of_v<FlatbufferDatFileReadableException, FlatbufferDatFileNotFoundException>);
    // The inner handler must not match, so the exception leaves the inner try and reaches
    // EXPECT_THROW, which expects the class that was thrown.
    EXPECT_THROW (
        {
            try
            {
                throw FlatbufferDatFileReadableException();
            }
            catch (const FlatbufferDatFileNotFoundException&)
            {
                FAIL() << "caught by the wrong class";
            }
        },
        FlatbufferDatFileReadableException);
}

TEST (DatFileVersion, TextIsSignedDecimalJoinedByDots)
{
    // Each number keeps its own sign after the dot, so INT_MAX, INT_MIN, 7 gives
    // "2147483647.-2147483648.7". The two extremes show that the full int range is printed.
    const std::vector<std::pair<fenSerial::DatFileVersion, std::string>> cases {
        { { 1, 3, 0 }, "1.3.0" },
        { { -1, 0, 12 }, "-1.0.12" },
        { { 0, 0, 0 }, "0.0.0" },
        { { INT_MAX, INT_MIN, 7 }, "2147483647.-2147483648.7" },
    };
    for (const auto& [version, text] : cases)
        EXPECT_EQ (versionToString (version), text);
}

// ---------------------------------------------------------------------------------------------
// Every kind against every broken file

struct Kind
{
    // Serves as file name and failure label, and the lower-case fault derives an identifier from
    // it, so it has to be the kind's real four-letter identifier in capitals.
    std::string name;
    // An empty optional writes a file without a version, which the "no version" fault relies on.
    std::function<std::vector<std::uint8_t> (std::optional<fenSerial::DatFileVersion>)> write;
    std::function<std::string (IFactory&, const std::string&)> read; // returns the version text
    // Followed by withVectorLength to overwrite that vector's length. It depends on what write
    // puts into the file: a description in allKinds that loses the vector needs another path.
    std::vector<FieldStep> vectorPath;                               // a vector the good file has
};

// One channel of three samples at 48000 Hz, shared by the kinds that hold responses. The HRIR
// reader in allKinds is opened for 48000.0, so the two rates belong together.
const IrList oneIr { irAt (48000, { { 0.5f, -0.25f, 0.125f } }) };

std::vector<Kind> allKinds()
{
    return {
        { "NLFN",
          [] (auto version) {
              // The std::function passes its optional on, so auto is std::optional<DatFileVersion>
              // here and an empty one reaches the description unchanged.
              BundleDescription d;
              d.version = version;
              d.sampleRates = { 44100, 48000 };
              d.entries = { { "Hall", 0 } };
              return writeBundle (d);
          },
          [] (IFactory& f, const std::string& p) { return f.createAvailableReverbBundleDat (p)->getVersion(); },
          { { 2 } } },
        { "NLIR",
          [] (auto version) {
              NlirDescription d;
              d.version = version;
              d.first = oneIr;
              return writeNlir (d);
          },
          [] (IFactory& f, const std::string& p) { return f.createNlirDat (p)->getVersion(); },
          { { 1 }, { 1, 0 }, { 1, 0 }, { 0 } } },
        { "HPIR",
          [] (auto version) {
              HeadphoneDescription d;
              d.version = version;
              d.entries = { { 1, "Studio", { { 1, oneIr } } } };
              return writeHeadphone (d);
          },
          [] (IFactory& f, const std::string& p) { return f.createHpcDat (p)->getVersion(); },
          { { 1, 0 }, { 2, 0 }, { 1 } } },
        { "HRIR",
          [] (auto version) {
              HrirDescription d;
              d.version = version;
              d.sets = { { 1, "Head", 180, { oneIr, oneIr } } };
              return writeHrir (d);
          },
          [] (IFactory& f, const std::string& p) { return f.createHrirDat (p, 48000.0)->getVersion(); },
          { { 1, 0 }, { 3 } } },
        { "MTIR",
          [] (auto version) {
              MaterialDescription d;
              d.version = version;
              d.entries = { { 1, "Wood", oneIr } };
              return writeMaterial (d);
          },
          [] (IFactory& f, const std::string& p) { return f.createMtDat (p)->getVersion(); },
          { { 1, 0 }, { 2, 0 }, { 1, 0 }, { 0 } } },
        { "REIR",
          [] (auto version) {
              RoomDescription d;
              d.version = version;
              d.entries = { { 1, "Room", 1.0f, oneIr, RoomRecords { { { 1, 2, 3, 0.5 } }, true } } };
              return writeRoom (d);
          },
          [] (IFactory& f, const std::string& p) { return f.createRirDat (p)->getVersion(); },
          { { 1, 0 }, { 4 }, { 0 } } },
        { "VEND",
          [] (auto version) {
              VndDescription d;
              d.version = version;
              d.entries = { { 1, oneIr } };
              return writeVnd (d);
          },
          [] (IFactory& f, const std::string& p) { return f.createVndDat (p)->getVersion(); },
          { { 1 } } },
    };
}

TEST (DatFileReading, EveryKindReadsItsWellFormedFile)
{
    TempDir dir;
    Factory factory;
    for (const auto& kind : allKinds())
    {
        // The negative middle number shows that the sign survives writing, reading and formatting:
        // { 2, -4, 9 } comes back as "2.-4.9".
        const auto path = dir.write (kind.name + ".dat", kind.write (fenSerial::DatFileVersion { 2, -4, 9 }));
        EXPECT_EQ (kind.read (factory, path), "2.-4.9") << kind.name;
    }
}

TEST (DatFileReading, MissingFileOrDirectoryIsNotFound)
{
    TempDir dir;
    Factory factory;
    for (const auto& kind : allKinds())
    {
        EXPECT_THROW (kind.read (factory, dir.path ("absent.dat")), FlatbufferDatFileNotFoundException) << kind.name;
        // An empty name stands for the directory itself: it exists but is no file, and still
        // counts as not found rather than not readable.
        EXPECT_THROW (kind.read (factory, dir.path ("")), FlatbufferDatFileNotFoundException) << kind.name;
    }
}

TEST (DatFileReading, EveryBrokenFileIsNotReadable)
{
    using Break = std::function<std::vector<std::uint8_t> (const Kind&)>;
    // Includes a version, so that a file damaged by one of the faults below is rejected for that
    // damage and not for a missing version.
    const auto good = [] (const Kind& kind) { return kind.write (fenSerial::DatFileVersion { 1, 0, 0 }); };
    // A FlatBuffers file starts with a four-byte root offset and a four-byte identifier. Cut to 7
    // bytes, the identifier is incomplete; cut to 8, the header is whole but nothing follows it
    // for the root offset to point at. The later entries keep the file's length and falsify one
    // offset, length or identifier, except the last, which is intact apart from its version.
    // Lambdas capturing good by reference are valid because both live until the test ends.
    const std::vector<std::pair<std::string, Break>> faults {
        { "empty", [] (const Kind&) { return std::vector<std::uint8_t> {}; } },
        { "7 bytes", [&] (const Kind& k) { return truncated (good (k), 7); } },
        { "8 bytes", [&] (const Kind& k) { return truncated (good (k), 8); } },
        { "half",
          [&] (const Kind& k) {
              // Kept in a variable because the cut depends on the file's own size, which differs
              // from kind to kind.
              auto f = good (k);
              return truncated (f, f.size() / 2);
          } },
        { "wrong identifier", [&] (const Kind& k) { return withIdentifier (good (k), "XXXX"); } },
        { "lower-case identifier",
          [&] (const Kind& k) {
              // A copy, since the kind is const and its name is still needed for the label.
              auto id = k.name;
              for (auto& c : id)
                  c = static_cast<char> (c + 32);
              // Adding 32 turns an ASCII capital into its small letter, 'N' (78) into 'n' (110),
              // so this checks that identifiers are compared with regard to case.
              return withIdentifier (good (k), id);
          } },
        { "root beyond end",
          [&] (const Kind& k) {
              // Four past the size, so the root would start wholly outside the file.
              auto f = good (k);
              return withRootOffset (f, f.size() + 4);
          } },
        { "root at last byte",
          [&] (const Kind& k) {
              // The root's first byte is still inside the file, but a table begins with a
              // four-byte offset and only one byte is left. A check of the start position alone
              // would let this through.
              auto f = good (k);
              return withRootOffset (f, f.size() - 1);
          } },
        { "root offset maximal", [&] (const Kind& k) { return withRootOffset (good (k), 0xFFFFFFFFu); } },
        { "vector length huge",
          [&] (const Kind& k) { return withVectorLength (good (k), k.vectorPath, 0x3FFFFFFFu); } },
        { "vector length maximal",
          [&] (const Kind& k) { return withVectorLength (good (k), k.vectorPath, 0xFFFFFFFFu); } },
        { "vector one past end",
          [&] (const Kind& k) {
              // The file's size used as element count: the elements start behind the header, so
              // even one-byte elements would run past the end. Unlike the two lengths above, this
              // one is small enough to look plausible.
              auto f = good (k);
              return withVectorLength (f, k.vectorPath, static_cast<std::uint32_t> (f.size()));
          } },
        { "no version", [] (const Kind& k) { return k.write (std::nullopt); } },
    };

    TempDir dir;
    Factory factory;
    for (const auto& kind : allKinds())
        for (const auto& [faultName, makeFault] : faults)
        {
            // Kind and fault together make the name, so each combination has a file of its own.
            const auto path = dir.write (kind.name + "-" + faultName, makeFault (kind));
            EXPECT_THROW (kind.read (factory, path), FlatbufferDatFileReadableException)
                << kind.name << ": " << faultName;
        }
}

TEST (DatFileReading, NoReaderAcceptsAnotherKind)
{
    TempDir dir;
    Factory factory;
    const auto kinds = allKinds();
    for (const auto& fileKind : kinds)
    {
        // DatFileVersion {} is a present version, not an empty optional, so the file is well
        // formed and only its kind can make another reader refuse it.
        const auto path = dir.write (fileKind.name, fileKind.write (fenSerial::DatFileVersion {}));
        for (const auto& readerKind : kinds)
        {
            // A reader given its own kind would succeed; that pairing is covered by
            // EveryKindReadsItsWellFormedFile.
            if (readerKind.name != fileKind.name)
            {
                EXPECT_THROW (readerKind.read (factory, path), FlatbufferDatFileReadableException)
                    << fileKind.name << " file read as " << readerKind.name;
            }
        }
    }
}

TEST (DatFileReading, SharedDataThatWouldUnpackBeyondTheFileIsNotReadable)
{
    TempDir dir;
    Factory factory;
    // 1000 references to one 4 kB channel: a few kB on disk, 4 MB once unpacked.
    const auto shared = dir.write ("shared", writeNlirWithSharedChannel (48000, std::vector<float> (1000, 1.0f), 1000));
    // The exception must come from creating the reader, before a response is looked up.
    EXPECT_THROW (factory.createNlirDat (shared), FlatbufferDatFileReadableException);

    // A long channel 0 beside thousands of empty channels would pad into megabytes per lookup.
    NlirDescription padded;
    // 2000 empty channels, of which the next line fills only the first with 1000 samples. Padded
    // to channel 0's length they would take 2000 x 1000 samples, 8 MB of floats, for 1000 stored
    // ones.
    padded.first = { irAt (48000, nello::test::Channels (2000)) };
    padded.first[0].channels[0].assign (1000, 1.0f);
    EXPECT_THROW (factory.createNlirDat (dir.write ("padded", writeNlir (padded))), FlatbufferDatFileReadableException);

    // Zeros that outnumber the samples the file holds: three empty channels beside a full one.
    // Two of four empty still read.
    const auto full = std::vector<float> (48000, 1.0f);
    NlirDescription mostlyEmpty;
    // 48000 stored samples against 3 x 48000 = 144000 zeros of padding.
    mostlyEmpty.first = { irAt (48000, { full, {}, {}, {} }) };
    EXPECT_THROW (factory.createNlirDat (dir.write ("mostly empty", writeNlir (mostlyEmpty))),
                  FlatbufferDatFileReadableException);
    NlirDescription halfEmpty;
    // 96000 stored samples against 96000 zeros. The tie still reads, so padding is refused only
    // when it exceeds what is stored.
    halfEmpty.first = { irAt (48000, { full, full, {}, {} }) };
    EXPECT_EQ (
        factory.createNlirDat (dir.write ("half empty", writeNlir (halfEmpty)))->getFirstIr (48000.0)->getNumSamples(),
        48000u);

    // The same sharing on a small scale stays inside the file's size and reads.
    const auto small = dir.write ("small", writeNlirWithSharedChannel (48000, { 1.0f }, 2));
    // Two references to a single one-sample channel still count as two channels, so sharing as
    // such is allowed.
    EXPECT_EQ (factory.createNlirDat (small)->getFirstIr (48000.0)->getNumChannels(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Responses whose channels differ in length, at realistic lengths, through every reader

struct IrReader
{
    std::string name;
    // Puts the given list into the smallest file of the kind that read can look it up in.
    std::function<std::vector<std::uint8_t> (const IrList&)> write;
    // Every response the reader hands out for the one written list, at 48 kHz.
    std::function<std::vector<nello::test::Channels> (IFactory&, const std::string&)> read;
};

std::vector<IrReader> irReaders()
{
    using nello::test::channelsOf;
    using Result = std::vector<nello::test::Channels>;
    return {
        { "NLIR",
          [] (const IrList& irs) {
              NlirDescription d;
              // The same list fills all three places, so the three results that read returns can
              // be compared with one expectation.
              d.first = d.second = d.third = irs;
              return writeNlir (d);
          },
          [] (IFactory& f, const std::string& p) {
              const auto r = f.createNlirDat (p);
              return Result { channelsOf (*r->getFirstIr (48000.0)), channelsOf (*r->getSecondIr (48000.0)),
                              channelsOf (*r->getThirdIr (48000.0)) };
          } },
        { "HPIR",
          [] (const IrList& irs) {
              HeadphoneDescription d;
              d.entries = { { 1, "Studio", { { 1, irs } } } };
              return writeHeadphone (d);
          },
          [] (IFactory& f, const std::string& p) {
              return Result { channelsOf (*f.createHpcDat (p)->getIr (1, 0, 48000.0)) };
          } },
        { "HRIR",
          [] (const IrList& irs) {
              HrirDescription d;
              // The list stands three times, so the expected channels do not depend on which copy
              // getHrir picks for either pair of arguments.
              d.sets = { { 1, "Head", 180, { irs, irs, irs } } };
              return writeHrir (d);
          },
          [] (IFactory& f, const std::string& p) {
              const auto set = f.createHrirDat (p, 48000.0)->getHrirSet ("Head");
              return Result { channelsOf (*set->getHrir (0, -90)), channelsOf (*set->getHrir (180, -90)) };
          } },
        { "MTIR",
          [] (const IrList& irs) {
              MaterialDescription d;
              d.entries = { { 1, "Wood", irs } };
              return writeMaterial (d);
          },
          [] (IFactory& f, const std::string& p) {
              return Result { channelsOf (*f.createMtDat (p)->getIr (1, 48000.0)) };
          } },
        { "REIR",
          [] (const IrList& irs) {
              RoomDescription d;
              // Written without room records, unlike in allKinds, so this also shows that a
              // response can be read when they are absent.
              d.entries = { { 1, "Room", 1.0f, irs, std::nullopt } };
              return writeRoom (d);
          },
          [] (IFactory& f, const std::string& p) {
              return Result { channelsOf (*f.createRirDat (p)->getIr (1, 48000.0)) };
          } },
        { "VEND",
          [] (const IrList& irs) {
              VndDescription d;
              d.entries = { { 1, irs } };
              return writeVnd (d);
          },
          [] (IFactory& f, const std::string& p) {
              return Result { channelsOf (*f.createVndDat (p)->getIr (1, 48000.0)) };
          } },
    };
}

std::vector<float> ramp (std::size_t length, float offset)
{
    std::vector<float> samples (length);
    // The ramp repeats after 1000 samples: with offset 1.0 sample 0 is 1.0, sample 999 is 1.999
    // and sample 1000 is 1.0 again. With the offsets used here, 1.0 and -1.0, no sample is zero
    // and the two ranges do not meet, so padding and swapped channels both show up in a
    // comparison.
    for (std::size_t i = 0; i < length; ++i)
        samples[i] = offset + static_cast<float> (i % 1000) / 1000.0f;
    return samples;
}

TEST (DatFileReading, ChannelsShorterOrLongerThanChannelZeroArePaddedOrCut)
{
    struct Case
    {
        std::size_t length0, length1;
    };
    // Channel 0 sets the length: 48000 with 47000 gains 1000 zeros, 47000 with 48000 loses the
    // last 1000 samples, and 0 with 48000 leaves both channels empty.
    const std::vector<Case> cases { { 48000, 47000 }, { 48000, 24000 }, { 48000, 0 },
                                    { 47000, 48000 }, { 48000, 48000 }, { 0, 48000 } };
    TempDir dir;
    Factory factory;
    for (const auto& reader : irReaders())
        for (const auto& c : cases)
        {
            const auto label = reader.name + " " + std::to_string (c.length0) + "-" + std::to_string (c.length1);
            const nello::test::Channels stored { ramp (c.length0, 1.0f), ramp (c.length1, -1.0f) };
            auto expected = stored;
            // One resize covers both directions: it appends zeros when channel 1 is shorter than
            // channel 0 and drops its tail when it is longer.
            expected[1].resize (c.length0, 0.0f);

            // The 48000 Hz response that the readers ask for is the second in the list, so it has
            // to be found behind another rate.
            const auto path = dir.write (label, reader.write ({ irAt (44100, stored), irAt (48000, stored) }));
            // An exception is recorded with its label and the loop goes on, so one failing reader
            // or length does not hide the results of the others.
            try
            {
                for (const auto& channels : reader.read (factory, path))
                    EXPECT_TRUE (channels == expected) << label;
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << label << ": " << e.what();
            }
        }
}

TEST (DatFileReading, NonAsciiPathOpensTheFileOfThatName)
{
    TempDir dir;
    Factory factory;
    BundleDescription d;
    d.status = 3;
    // The name combines a German umlaut with Japanese characters, which no single-byte code page
    // holds together, so the path has to be handled as Unicode from writing to opening.
    const auto path = dir.write (u8"Kl\u00e4nge \u65e5\u672c.dat", writeBundle (d));
    EXPECT_EQ (factory.createAvailableReverbBundleDat (path)->getStatus(), 3);
}

TEST (DatFileReading, ReaderKeepsNothingOfTheFile)
{
    TempDir dir;
    Factory factory;
    NlirDescription d;
    d.first = { irAt (44100, { { 1.0f, 2.0f } }) };
    const auto path = dir.write ("r.dat", writeNlir (d));
    const auto reader = factory.createNlirDat (path);

    // Same rate and sample count, different values, so a reader that went back to the file would
    // return 9.0 without any other sign of it.
    d.first = { irAt (44100, { { 9.0f, 9.0f } }) };
    dir.write ("r.dat", writeNlir (d));
    EXPECT_EQ (nello::test::channelsOf (*reader->getFirstIr (44100.0)), (nello::test::Channels { { 1.0f, 2.0f } }));
    // Goes one step further than overwriting: the lookup must work with no file at all. This
    // overload of remove throws on failure, for example on Windows when a handle that forbids
    // deletion is still open.
    std::filesystem::remove (path);
    EXPECT_EQ (nello::test::channelsOf (*reader->getFirstIr (44100.0)), (nello::test::Channels { { 1.0f, 2.0f } }));
}

// ---------------------------------------------------------------------------------------------
// The stream: lying sizes, short reads and files that are not attached

struct StreamScript
{
    std::vector<std::uint8_t> bytes;
    // Only the starting state: good() also turns false after a short read, whatever is set here.
    bool goodAfterOpen = true;
    bool attached = true;
    std::int64_t reportedSize = -2; // -2: the real size
    std::int64_t delivered = -1;    // bytes that read hands out; -1: all asked for
    // Set by the stream's destructor, so a test can see that the reader gave the stream up even
    // when its constructor threw.
    bool destroyed = false;
    // The count of the latest read call, not a sum; it stays 0 when the reader gives up before
    // reading.
    std::int64_t askedToRead = 0;
};

class ScriptedStream final : public Ifstream
{
public:
    explicit ScriptedStream (StreamScript& s) : script (s) {}
    ~ScriptedStream() override { script.destroyed = true; }
    // Opens nothing, so the path handed to a reader, "x" in the test below, never touches the
    // disk.
    void open (const std::string&, std::ios_base::openmode) override {}
    void close() override {}
    bool good() const override { return script.goodAfterOpen && ! readShort; }
    bool is_open() const override { return script.attached; }
    // No position is kept. tellg reports the whole size and read starts at the first byte
    // regardless of seeking, which suits a caller that measures the file at its end, returns to
    // the start and reads once.
    void seekg (std::int64_t, std::ios_base::seekdir) override {}
    void seekg (std::streampos) override {}
    void read (char* destination, std::int64_t count) override
    {
        // Recorded before the count is limited, so that a test sees what was asked for and not
        // what was delivered.
        script.askedToRead = count;
        const auto n = std::min<std::int64_t> (script.delivered < 0 ? count : script.delivered,
                                               static_cast<std::int64_t> (script.bytes.size()));
        std::memcpy (destination, script.bytes.data(), static_cast<std::size_t> (n));
        // Mimics a standard stream, which is no longer good after a read that hit the end. With
        // 100 bytes, 50 of them delivered and 100 asked for, 50 are copied and good() becomes
        // false.
        readShort = n < count;
    }
    std::int64_t tellg() override
    {
        // The marker for the real size is -2 because -1 is itself a result worth scripting:
        // standard streams return it from tellg on failure.
        return script.reportedSize == -2 ? static_cast<std::int64_t> (script.bytes.size()) : script.reportedSize;
    }

private:
    StreamScript& script;
    bool readShort = false;
};

class ScriptedFactory final : public Factory
{
public:
    explicit ScriptedFactory (StreamScript& s) : script (s) {}
    // Replaces only the stream; everything else is inherited from Factory. Each call makes a new
    // stream, but all of them report into the one script.
    std::unique_ptr<Ifstream> createFstream() override { return std::make_unique<ScriptedStream> (script); }

private:
    StreamScript& script;
};

TEST (DatFileReading, StreamFailuresGiveTheirExceptions)
{
    BundleDescription d;
    d.categories = { "Halls", "Plates" };
    const auto file = writeBundle (d);

    struct Case
    {
        std::string name;
        std::function<void (StreamScript&)> setUp;
        bool notFound;
    };
    // Only a stream that is not good after opening means "not found"; trouble noticed later means
    // "not readable". The sizes are built from std::int64_t because shifting a plain int by 62
    // would be undefined.
    const std::vector<Case> cases {
        { "not good after open", [] (StreamScript& s) { s.goodAfterOpen = false; }, true },
        { "good but not attached", [] (StreamScript& s) { s.attached = false; }, false },
        { "size beyond any file", [] (StreamScript& s) { s.reportedSize = std::int64_t { 1 } << 62; }, false },
        { "size just above the limit", [] (StreamScript& s) { s.reportedSize = (std::int64_t { 512 } << 20) + 1; },
          false },
        { "size unknown", [] (StreamScript& s) { s.reportedSize = -1; }, false },
        { "short read", [] (StreamScript& s) { s.delivered = static_cast<std::int64_t> (s.bytes.size() / 2); }, false },
    };
    for (const auto& c : cases)
    {
        // A fresh script for each case, so that no flag or count carries over from the one before.
        StreamScript script;
        script.bytes = file;
        // Runs after the bytes are in place, since "short read" computes half of their number.
        c.setUp (script);
        ScriptedFactory factory (script);
        if (c.notFound)
            EXPECT_THROW ((void) AvailableReverbBundleDat ("x", factory), FlatbufferDatFileNotFoundException) << c.name;
        else
            EXPECT_THROW ((void) AvailableReverbBundleDat ("x", factory), FlatbufferDatFileReadableException) << c.name;
        // The constructor has thrown by now, so this shows that the stream is released on the
        // failure path too.
        EXPECT_TRUE (script.destroyed) << c.name;
        // A false size must be rejected before it becomes a read request: the reader may never ask
        // for more than the file really holds.
        EXPECT_LE (script.askedToRead, static_cast<std::int64_t> (file.size())) << c.name;
    }

    // The counterpart to the cases above: with an unchanged script the same bytes read well, so
    // the exceptions there come from the scripted changes.
    StreamScript intact;
    intact.bytes = file;
    ScriptedFactory factory (intact);
    EXPECT_EQ (AvailableReverbBundleDat ("x", factory).getCategories(),
               (std::vector<std::string> { "Halls", "Plates" }));
    EXPECT_TRUE (intact.destroyed);
}

TEST (Fstream, OpensOnlyRegularFilesAndOnlyOnce)
{
    TempDir dir;
    const auto path = dir.write ("f.dat", { 1, 2, 3 });

    fstream stream;
    stream.open (path, std::ios_base::in | std::ios_base::binary);
    // Fatal assertions, because the size and reopening checks below mean nothing without an open
    // file.
    ASSERT_TRUE (stream.good());
    ASSERT_TRUE (stream.is_open());
    stream.seekg (0, std::ios_base::end);
    EXPECT_EQ (stream.tellg(), 3);
    // Opening a stream that is already open fails as with the standard streams: the state turns
    // bad, while the first file stays attached until close.
    stream.open (path, std::ios_base::in | std::ios_base::binary);
    EXPECT_FALSE (stream.good());
    EXPECT_TRUE (stream.is_open());
    stream.close();

    fstream onDirectory;
    // On Linux a standard library stream may open a directory for reading and fail only later, so
    // the refusal is checked right after open.
    onDirectory.open (dir.path (""), std::ios_base::in | std::ios_base::binary);
    EXPECT_FALSE (onDirectory.good());
    EXPECT_FALSE (onDirectory.is_open());

    fstream onDevice;
    // A device has no end and no meaningful size, so it must be refused at opening. Where this
    // path does not exist, opening fails as well and the expectation still holds.
    onDevice.open ("/dev/zero", std::ios_base::in | std::ios_base::binary);
    EXPECT_FALSE (onDevice.good());
}
} // namespace

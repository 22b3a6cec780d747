/*
 * Builds bundle and NLIR descriptions in memory, has the datwriter tools turn them into files in a
 * temporary folder, loads those files and compares the result with what went in. Two levels of
 * loading are checked against each other: the plain records, which carry error codes and raw
 * buffers, and the container values from readReverbBundleInfo and readNlirData, where a failed
 * load shows as empty data. The second level is stricter, since it refuses responses that the
 * records still deliver, such as mono ones. The faulty files are mostly a good description with
 * one thing changed, so that an expected failure has one cause.
 */
#include "plugin/data/ReverbDataLoading.h"

#include "tests/support/TempFolder.h"
#include "tools/datwriter/DatFaults.h"
#include "tools/datwriter/DatWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace fenvox::reverb;
namespace dw = fenvox::datwriter;

namespace
{
// Compares bit patterns, because == would call a NaN unequal to itself and -0.0f equal to 0.0f.
// The caller must make sure that a points to at least b.size() floats; anything behind them is not
// looked at.
bool sameBits (const float* a, const std::vector<float>& b)
{
    return std::memcmp (a, b.data(), b.size() * sizeof (float)) == 0;
}

// The sizes are compared first, so the pointer overload cannot read past the end of a shorter a.
bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && sameBits (a.data(), b);
}

/** Values whose bits a float conversion anywhere on the way would change. */
std::vector<float> awkwardSamples (float offset)
{
    float quietNan;
    // A quiet NaN with 0x1234 in its payload. Code that merely produced some NaN of its own would
    // give other bits, and memcpy sets the pattern without a numeric conversion.
    const std::uint32_t nanBits = 0x7fc01234u;
    std::memcpy (&quietNan, &nanBits, sizeof quietNan);
    return { offset,
             -0.0f,
             std::numeric_limits<float>::denorm_min(),
             quietNan,
             -std::numeric_limits<float>::infinity(),
             0.1f + offset,
             std::numeric_limits<float>::max() };
}

/** Values whose bits a float conversion would change, all within what a response may hold: the
    engine's loading refuses NaN, infinities and samples beyond maximumResponseMagnitude. */
std::vector<float> saneAwkwardSamples (float offset)
{
    // The values sit on the edges of what is accepted: both signs of the bound itself and the
    // float next to it towards zero, besides the negative zero and the smallest denormal.
    return { offset,
             -0.0f,
             std::numeric_limits<float>::denorm_min(),
             -maximumResponseMagnitude,
             0.1f + offset,
             maximumResponseMagnitude,
             std::nextafter (maximumResponseMagnitude, 0.0f) };
}

using SampleMaker = std::vector<float> (*) (float);

// The right channel starts 100 above the left one, so a swap of channels shows up in the data:
// with offset 3 the left one begins with 3 and the right one with 103.
dw::IrAtRate stereoAt (std::int32_t rate, float offset, SampleMaker samples)
{
    auto right = samples (offset + 100.0f);
    return { rate, { samples (offset), right } };
}

/** Responses of seven samples at 44.1 and 48 kHz; by default the awkward ones that only the plain
    records take as they are. */
dw::NlirDescription stereoNlir (SampleMaker samples = awkwardSamples)
{
    dw::NlirDescription nlir;
    nlir.id = 7;
    // The offsets are odd at 44.1 kHz and even at 48 kHz, and differ from list to list, so the
    // first sample of a channel tells its response, rate and side. For example, 104 can only be
    // the right channel of the second response at 48 kHz. Several tests below rely on these
    // numbers and on index 0 being the 44.1 kHz entry.
    nlir.first = { stereoAt (44100, 1.0f, samples), stereoAt (48000, 2.0f, samples) };
    nlir.second = { stereoAt (44100, 3.0f, samples), stereoAt (48000, 4.0f, samples) };
    nlir.third = { stereoAt (44100, 5.0f, samples), stereoAt (48000, 6.0f, samples) };
    nlir.timing = dw::IrTiming { 1234.5f, 42.25f };
    return nlir;
}

// Holds the largest 32-bit rate and the largest 16-bit category on purpose. The category 65535
// points at nothing, as there are only two categories, and the tests expect it to be handed on as
// it is.
dw::BundleDescription sampleBundle()
{
    dw::BundleDescription bundle;
    bundle.status = 3;
    bundle.sampleRates = { 44100, 96000, 4294967295u };
    bundle.categories = { "Rooms", "Halls" };
    bundle.entries = { { "Small Room", 0 }, { "Concert Hall", 1 }, { "Odd", 65535 } };
    return bundle;
}

// What readNlirData gives for a refused or unreadable file: all six channels without samples and
// both times zero. A partly filled result fails here, so callers need not say which response was
// at fault.
void expectEmpty (const ReverbIrData& data)
{
    for (const auto* pair : { &data.first, &data.second, &data.third })
        for (const auto& channel : *pair)
            EXPECT_TRUE (channel.empty());
    EXPECT_EQ (data.rt60Ms, 0.0f);
    EXPECT_EQ (data.delayMs, 0.0f);
}

class ReverbDataLoading : public ::testing::Test
{
protected:
    // Returns the full path so that a test can write a file and load it in one expression. The
    // folder belongs to the fixture, which gtest creates anew for each test, so equal names in
    // different tests do not meet.
    std::string write (const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const auto path = folder.file (name);
        dw::saveFile (path, bytes);
        return path;
    }

    nello::test::TempFolder folder;
};
} // namespace

TEST_F (ReverbDataLoading, BundleRecordHoldsEveryListInFileOrder)
{
    const auto path = write ("available_reverb_bundle.dat", dw::writeBundle (sampleBundle()));
    const BundleRecordPtr record (loadBundleRecord (path.c_str()));

    ASSERT_EQ (record->error, loadErrorNone);
    EXPECT_EQ (record->status, 3);
    ASSERT_EQ (record->sampleRateCount, 3u);
    EXPECT_EQ (record->sampleRates[0], 44100.0);
    // A double holds 4294967295 exactly; a float on the way would round it to 4294967296, and a
    // signed 32-bit integer could not hold it.
    EXPECT_EQ (record->sampleRates[2], 4294967295.0);

    ASSERT_EQ (record->categoryCount, 2u);
    // Sizes in the record count the terminating NUL: "Halls" has five characters and gives 6, and
    // "Concert Hall" below has twelve and gives 13.
    EXPECT_EQ (record->categories[1].size, 6u);
    EXPECT_STREQ (record->categories[1].text, "Halls");

    ASSERT_EQ (record->entryCount, 3u);
    EXPECT_STREQ (record->entries[1].name, "Concert Hall");
    EXPECT_EQ (record->entries[1].size, 13u);
    EXPECT_EQ (record->entries[1].category, 1u);
    EXPECT_EQ (record->entries[2].category, 65535u);
}

TEST_F (ReverbDataLoading, BundleInfoComesBackUnchanged)
{
    const auto info = readReverbBundleInfo (write ("bundle.dat", dw::writeBundle (sampleBundle())));

    EXPECT_EQ (info.sampleRates, (std::vector<double> { 44100.0, 96000.0, 4294967295.0 }));
    EXPECT_EQ (info.categories, (std::vector<std::string> { "Rooms", "Halls" }));
    ASSERT_EQ (info.entries.size(), 3u);
    EXPECT_EQ (info.entries[0].name, "Small Room");
    EXPECT_EQ (info.entries[0].category, 0u);
    EXPECT_EQ (info.entries[2].name, "Odd");
    EXPECT_EQ (info.entries[2].category, 65535u);
    EXPECT_EQ (info.status, 3);
}

// The record keeps the whole stored name together with its size, while the strings of the info end
// at the first NUL.
TEST_F (ReverbDataLoading, NamesAreCutAtAnEmbeddedNul)
{
    auto bundle = sampleBundle();
    // The explicit length is needed, since building the string from the bare literal would stop at
    // the NUL and leave nothing to test.
    bundle.categories[0] = std::string ("Ro\0oms", 6);
    bundle.entries[0].name = std::string ("Hall\0B", 6);
    const auto path = write ("bundle.dat", dw::writeBundle (bundle));

    const BundleRecordPtr record (loadBundleRecord (path.c_str()));
    ASSERT_EQ (record->error, loadErrorNone);
    // Six stored characters, the embedded NUL among them, plus the terminator. The next check uses
    // memcmp because a string comparison would end after "Hall".
    EXPECT_EQ (record->entries[0].size, 7u);
    EXPECT_EQ (std::memcmp (record->entries[0].name, "Hall\0B\0", 7), 0);

    const auto info = readReverbBundleInfo (path);
    EXPECT_EQ (info.entries[0].name, "Hall");
    EXPECT_EQ (info.categories[0], "Ro");
}

TEST_F (ReverbDataLoading, UnreadableBundlesGiveErrorCodesAndAnEmptyInfo)
{
    const auto bundle = dw::writeBundle (sampleBundle());
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes; // empty name: no file at all
        // Decides whether a file is written at all. The missing and the empty file both have no
        // bytes, and only this flag tells them apart; they must give different error codes.
        bool present;
        std::uint32_t error;
    };
    // Only the absent file counts as not found. A file that exists but has the wrong identifier,
    // too few bytes or a root offset of 1,073,741,824 is not readable.
    const Case cases[] = {
        { "missing file", {}, false, loadErrorFileNotFound },
        { "NLIR identifier", dw::writeNlir (stereoNlir()), true, loadErrorFileNotReadable },
        { "wrong identifier", dw::withIdentifier (bundle, "NLFX"), true, loadErrorFileNotReadable },
        { "empty file", {}, true, loadErrorFileNotReadable },
        { "seven bytes", dw::truncated (bundle, 7), true, loadErrorFileNotReadable },
        { "root beyond the end", dw::withRootOffset (bundle, 1u << 30), true, loadErrorFileNotReadable },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto path = folder.file ("bundle.dat");
        // The cases share one file name, so a file left by an earlier case would hide that the
        // next one has none. Removing a file that does not exist is no error here.
        std::filesystem::remove (path);
        if (c.present)
            dw::saveFile (path, c.bytes);

        // A failed load still returns a record, which is why its fields can be read without a null
        // check; its lists are null and its counts zero.
        const BundleRecordPtr record (loadBundleRecord (path.c_str()));
        EXPECT_EQ (record->error, c.error);
        EXPECT_EQ (record->status, 0);
        EXPECT_EQ (record->sampleRates, nullptr);
        EXPECT_EQ (record->categories, nullptr);
        EXPECT_EQ (record->entries, nullptr);
        EXPECT_EQ (record->sampleRateCount + record->categoryCount + record->entryCount, 0u);

        const auto info = readReverbBundleInfo (path);
        EXPECT_TRUE (info.sampleRates.empty());
        EXPECT_TRUE (info.categories.empty());
        EXPECT_TRUE (info.entries.empty());
        EXPECT_EQ (info.status, 0);
    }
}

// The plain record takes NaN and infinity as they are, so the awkward samples can be used here.
// Only a bitwise copy passes.
TEST_F (ReverbDataLoading, NlirRecordCopiesTheRequestedRateBitForBit)
{
    const auto path = write ("Hall.dat", dw::writeNlir (stereoNlir()));
    const NlirRecordPtr record (loadNlirRecord (path.c_str(), 48000.0));

    ASSERT_EQ (record->error, loadErrorNone);
    EXPECT_EQ (record->rt60Ms, 1234.5f);
    EXPECT_EQ (record->delayMs, 42.25f);
    // The even offsets are those of the 48 kHz entries, so a loader that took the first entry of a
    // list would fail.
    const float offsets[] = { 2.0f, 4.0f, 6.0f };
    const PlainIrBuffer* buffers[] = { record->first, record->second, record->third };
    for (int i = 0; i < 3; ++i)
    {
        // These are ASSERTs because the lines after them dereference the buffer and compare seven
        // floats in each of two channels.
        ASSERT_NE (buffers[i], nullptr);
        ASSERT_EQ (buffers[i]->channelCount, 2u);
        ASSERT_EQ (buffers[i]->sampleCount, 7u);
        EXPECT_TRUE (sameBits (buffers[i]->channels[0], awkwardSamples (offsets[i])));
        EXPECT_TRUE (sameBits (buffers[i]->channels[1], awkwardSamples (offsets[i] + 100.0f)));
    }
}

TEST_F (ReverbDataLoading, NlirDataHoldsChannelsZeroAndOneOfEachResponse)
{
    // The samples must be the sane ones, as readNlirData would answer the awkward ones with empty
    // data. The expected offsets 1, 3 and 5, plus 100 for channel 1, are those of the 44.1 kHz
    // entries.
    const auto data = readNlirData (write ("Hall.dat", dw::writeNlir (stereoNlir (saneAwkwardSamples))), 44100.0);

    EXPECT_TRUE (sameBits (data.first[0], saneAwkwardSamples (1.0f)));
    EXPECT_TRUE (sameBits (data.first[1], saneAwkwardSamples (101.0f)));
    EXPECT_TRUE (sameBits (data.second[0], saneAwkwardSamples (3.0f)));
    EXPECT_TRUE (sameBits (data.second[1], saneAwkwardSamples (103.0f)));
    EXPECT_TRUE (sameBits (data.third[0], saneAwkwardSamples (5.0f)));
    EXPECT_TRUE (sameBits (data.third[1], saneAwkwardSamples (105.0f)));
    EXPECT_EQ (data.rt60Ms, 1234.5f);
    EXPECT_EQ (data.delayMs, 42.25f);
}

TEST_F (ReverbDataLoading, ShortChannelOneIsPaddedToChannelZerosLength)
{
    auto nlir = stereoNlir (saneAwkwardSamples);
    // Shortens channel 1 of the late response at 44.1 kHz from seven samples to three; channel 0
    // keeps its seven.
    nlir.third[0].channels[1].resize (3);
    const auto data = readNlirData (write ("Hall.dat", dw::writeNlir (nlir)), 44100.0);

    ASSERT_EQ (data.third[1].size(), data.third[0].size());
    auto kept = saneAwkwardSamples (105.0f);
    kept.resize (3);
    // The pointer overload compares just the three samples that were in the file. The zero at
    // index 3 is then the first padded one.
    EXPECT_TRUE (sameBits (data.third[1].data(), kept));
    EXPECT_EQ (data.third[1][3], 0.0f);

    // At a real response's length: one second, channel 1 of half or no length in every response.
    for (const std::size_t length1 : { std::size_t { 24000 }, std::size_t { 0 } })
    {
        const dw::IrAtRate response { 48000,
                                      { std::vector<float> (48000, 0.5f), std::vector<float> (length1, -0.5f) } };
        dw::NlirDescription real;
        real.first = real.second = real.third = { response };
        const auto loaded = readNlirData (write ("Real.dat", dw::writeNlir (real)), 48000.0);
        // The expected channel is built from the input: 24000 samples of -0.5 followed by 24000
        // zeros, or 48000 zeros if the channel was empty.
        auto padded = response.channels[1];
        padded.resize (48000, 0.0f);
        for (const auto* pair : { &loaded.first, &loaded.second, &loaded.third })
        {
            EXPECT_TRUE (sameBits ((*pair)[0], response.channels[0])) << length1;
            EXPECT_TRUE (sameBits ((*pair)[1], padded)) << length1;
        }
    }
}

TEST_F (ReverbDataLoading, UnloadableNlirFilesGiveErrorCodesAndEmptyData)
{
    auto withoutTiming = stereoNlir();
    withoutTiming.timing.reset();
    auto withoutData = stereoNlir();
    withoutData.withData = false;
    auto thirdLacks44100 = stereoNlir();
    // Drops the first entry, the 44.1 kHz one, and leaves 48 kHz in place, so the first and second
    // responses would still load at the requested rate.
    thirdLacks44100.third.erase (thirdLacks44100.third.begin());
    auto noSecond = stereoNlir();
    noSecond.second.clear();

    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool present;
        double rate;
        std::uint32_t error;
    };
    // All three lists must have the requested rate, or the load fails as a whole. loadNlirRecord
    // compares rates without rounding, so 44100.0001 does not match 44100, and a NaN equals no
    // rate.
    const Case cases[] = {
        { "missing file", {}, false, 44100.0, loadErrorFileNotFound },
        { "bundle identifier", dw::writeBundle (sampleBundle()), true, 44100.0, loadErrorFileNotReadable },
        { "no timing", dw::writeNlir (withoutTiming), true, 44100.0, loadErrorFileNotReadable },
        { "no data", dw::writeNlir (withoutData), true, 44100.0, loadErrorFileNotReadable },
        { "vector past the end",
          dw::withVectorLength (dw::writeNlir (stereoNlir()), { { 1 }, { 1, 0 }, { 1, 0 }, { 0 } }, 1u << 28), true,
          44100.0, loadErrorFileNotReadable },
        { "rate missing in third only", dw::writeNlir (thirdLacks44100), true, 44100.0, loadErrorSampleRateNotFound },
        { "no second list", dw::writeNlir (noSecond), true, 48000.0, loadErrorSampleRateNotFound },
        { "rate slightly above", dw::writeNlir (stereoNlir()), true, 44100.0001, loadErrorSampleRateNotFound },
        { "NaN rate", dw::writeNlir (stereoNlir()), true, std::nan (""), loadErrorSampleRateNotFound },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto path = folder.file ("Reverb.dat");
        std::filesystem::remove (path);
        if (c.present)
            dw::saveFile (path, c.bytes);

        const NlirRecordPtr record (loadNlirRecord (path.c_str(), c.rate));
        EXPECT_EQ (record->error, c.error);
        // No partial result is left behind: in the case where only the third list lacks the rate,
        // the first and second buffers are null as well.
        EXPECT_EQ (record->first, nullptr);
        EXPECT_EQ (record->second, nullptr);
        EXPECT_EQ (record->third, nullptr);
        EXPECT_EQ (record->rt60Ms, 0.0f);
        EXPECT_EQ (record->delayMs, 0.0f);

        // At 44100.0001 readNlirData rounds the rate and does find 44100; the data is empty there
        // because the default samples contain NaN and infinities. With the sane samples this check
        // would fail for that case.
        expectEmpty (readNlirData (path, c.rate));
    }
}

// The engine reads channels 0 and 1 of every response, so a file lacking one is not handed on.
TEST_F (ReverbDataLoading, ResponsesWithFewerThanTwoChannelsGiveEmptyData)
{
    struct Case
    {
        const char* what;
        // A pointer to member picks the list to damage, so one loop body serves all three
        // responses.
        dw::IrList dw::NlirDescription::*list;
        std::size_t channels;
    };
    const Case cases[] = {
        { "mono first", &dw::NlirDescription::first, 1 },
        { "mono second", &dw::NlirDescription::second, 1 },
        { "mono third", &dw::NlirDescription::third, 1 },
        { "third without channels", &dw::NlirDescription::third, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Only the 44.1 kHz entry loses channels; the 48 kHz one stays stereo for the last check
        // of the loop.
        auto nlir = stereoNlir (saneAwkwardSamples);
        (nlir.*c.list)[0].channels.resize (c.channels);
        const auto path = write ("Mono.dat", dw::writeNlir (nlir));

        const NlirRecordPtr record (loadNlirRecord (path.c_str(), 44100.0));
        // Too few channels is no load error: the record reports the true count, even 0, with a
        // buffer that is not null. It is readNlirData that turns such a response down.
        ASSERT_EQ (record->error, loadErrorNone);
        const auto* plain = c.list == &dw::NlirDescription::first    ? record->first
                            : c.list == &dw::NlirDescription::second ? record->second
                                                                     : record->third;
        EXPECT_EQ (plain->channelCount, c.channels);

        expectEmpty (readNlirData (path, 44100.0));
        EXPECT_FALSE (readNlirData (path, 48000.0).first[1].empty()) << "the other rate is stereo";
    }
}

// One bad sample in a channel that gets used empties the whole result, not just its own response,
// and only for the rate that holds it.
TEST_F (ReverbDataLoading, ResponsesWithSamplesNoResponseHoldsGiveEmptyData)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        dw::IrList dw::NlirDescription::*list;
        std::size_t channel;
        float sample;
        bool refused;
    };
    // The bound is inclusive: a magnitude of exactly maximumResponseMagnitude is kept, and the
    // next float above it is refused. Channel 2 is not checked, since only channels 0 and 1 are
    // taken over.
    const Case cases[] = {
        { "NaN in the first response", &dw::NlirDescription::first, 0, nan, true },
        { "infinity in the second response", &dw::NlirDescription::second, 1, inf, true },
        { "minus infinity in the late response", &dw::NlirDescription::third, 0, -inf, true },
        { "1e30 in the late response", &dw::NlirDescription::third, 1, 1e30f, true },
        { "just beyond the bound", &dw::NlirDescription::first, 1, std::nextafter (maximumResponseMagnitude, inf),
          true },
        { "the bound itself", &dw::NlirDescription::second, 0, -maximumResponseMagnitude, false },
        { "NaN in a channel the engine does not read", &dw::NlirDescription::first, 2, nan, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto nlir = stereoNlir (saneAwkwardSamples);
        auto& channels = (nlir.*c.list)[0].channels; // 44.1 kHz
        // Adds a channel only where the case needs one: for channel 2 the size becomes max (2, 3)
        // = 3, and for channels 0 and 1 it stays 2. The added channel holds sane samples, so the
        // one set below is the only bad value.
        channels.resize (std::max (channels.size(), c.channel + 1), saneAwkwardSamples (7.0f));
        channels[c.channel][3] = c.sample;
        const auto path = write ("Broken.dat", dw::writeNlir (nlir));

        const auto data = readNlirData (path, 44100.0);
        if (c.refused)
            expectEmpty (data);
        else
            EXPECT_EQ (data.third[1].size(), 7u);
        EXPECT_EQ (readNlirData (path, 48000.0).third[1].size(), 7u) << "the other rate is intact";
    }

    // The times are held to the same rule: a NaN or infinite time empties the data although every
    // sample is sane.
    for (const auto timing : { dw::IrTiming { nan, 0.0f }, dw::IrTiming { 500.0f, inf } })
    {
        auto nlir = stereoNlir (saneAwkwardSamples);
        nlir.timing = timing;
        expectEmpty (readNlirData (write ("Timing.dat", dw::writeNlir (nlir)), 44100.0));
    }
}

TEST_F (ReverbDataLoading, HostRatesFindTheDataRateTheyRoundToInSinglePrecision)
{
    const auto path = write ("Hall.dat", dw::writeNlir (stereoNlir (saneAwkwardSamples)));
    struct Case
    {
        double rate;
        bool found;
    };
    // Near 44100 neighbouring floats are 1/256 apart, so 44100.0001 rounds to 44100, while 44100.5
    // is itself a float and stays a different rate. 1e300 lies beyond the range of float and must
    // simply find nothing.
    const Case cases[] = { { 44100.0, true },        { 44100.0001, true }, { 48000.0000001, true }, { 44100.5, false },
                           { std::nan (""), false }, { 1e300, false },     { -44100.0, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        EXPECT_EQ (! readNlirData (path, c.rate).first[0].empty(), c.found);
        // Ties the conversion to the loader: toDataSampleRate must give one of the two rates in
        // the file exactly when readNlirData finds data.
        EXPECT_EQ (toDataSampleRate (c.rate) == 44100.0 || toDataSampleRate (c.rate) == 48000.0, c.found);
    }
}

TEST (CopyIrToPlainBuffer, CopiesEveryChannelIntoItsOwnArray)
{
    kutil::AudioBuffer<float> buffer (3, { 4, 0 });
    for (std::uint64_t c = 0; c < 3; ++c)
        for (std::uint64_t s = 0; s < 4; ++s)
            buffer.getChannel (c)[s] = static_cast<float> (10 * c + s);

    NlirRecordPtr record (new NlirRecord {});
    record->first = copyIrToPlainBuffer (buffer);
    // Overwriting the source after the copy proves that the plain buffer has storage of its own;
    // if it shared the source's, the checks below would read -1.
    buffer.fill (-1.0f);
    ASSERT_EQ (record->first->channelCount, 3u);
    ASSERT_EQ (record->first->sampleCount, 4u);
    EXPECT_EQ (record->first->channels[2][3], 23.0f);
    EXPECT_EQ (record->first->channels[0][0], 0.0f);

    // A buffer without channels still gives a plain buffer that can be dereferenced, with both
    // counts zero.
    kutil::AudioBuffer<float> empty (0, { 0, 0 });
    record->second = copyIrToPlainBuffer (empty);
    EXPECT_EQ (record->second->channelCount, 0u);
    EXPECT_EQ (record->second->sampleCount, 0u);

    // Both functions must accept null and return; there is no result to compare, so getting past
    // these lines is the check.
    freeBundleRecord (nullptr);
    freeNlirRecord (nullptr);
}

// A null path is reported like a file that is not there, and the caller still gets a record to
// read the error from.
TEST (ReverbDataLoadingPaths, NullPathIsAMissingFile)
{
    const BundleRecordPtr bundle (loadBundleRecord (nullptr));
    EXPECT_EQ (bundle->error, loadErrorFileNotFound);
    const NlirRecordPtr nlir (loadNlirRecord (nullptr, 48000.0));
    EXPECT_EQ (nlir->error, loadErrorFileNotFound);
}

TEST_F (ReverbDataLoading, ResponsesLongerThanTheMaximumGiveEmptyData)
{
    // At 10 Hz the 30 s maximum is 300 samples, so the fixtures stay small.
    constexpr std::int32_t rate = 10;
    // 30 s at 10 Hz gives 300 samples, so the cases below try 300, which is kept, and 301, which
    // is refused.
    const auto limit = static_cast<std::size_t> (maximumResponseSeconds * rate);
    const auto withLength = [] (std::size_t length) {
        return dw::IrAtRate { rate, { std::vector<float> (length, 0.25f), std::vector<float> (length, 0.5f) } };
    };

    struct Case
    {
        const char* what;
        dw::IrList dw::NlirDescription::*list;
        std::size_t length;
        bool kept;
    };
    const Case cases[] = {
        { "first at the maximum", &dw::NlirDescription::first, limit, true },
        { "first one sample longer", &dw::NlirDescription::first, limit + 1, false },
        { "second one sample longer", &dw::NlirDescription::second, limit + 1, false },
        { "third at the maximum", &dw::NlirDescription::third, limit, true },
        { "third one sample longer", &dw::NlirDescription::third, limit + 1, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        dw::NlirDescription nlir;
        // All three responses start out short and valid, and the case then replaces one of them,
        // so its length alone decides the outcome.
        nlir.first = { withLength (8) };
        nlir.second = { withLength (8) };
        nlir.third = { withLength (8) };
        nlir.timing = dw::IrTiming { 1000.0f, 5.0f };
        (nlir.*c.list) = { withLength (c.length) };
        const auto data = readNlirData (write ("Long.dat", dw::writeNlir (nlir)), rate);
        if (c.kept)
        {
            // The two untouched responses add 8 samples each, so a kept response of 300 gives 316
            // in total. The sum works whichever list the case has replaced.
            EXPECT_EQ (data.first[0].size() + data.second[0].size() + data.third[0].size(), c.length + 16);
            EXPECT_EQ (data.delayMs, 5.0f);
        }
        else
            expectEmpty (data);
    }
}

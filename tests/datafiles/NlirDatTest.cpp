/*
 * Writes reverb files from descriptions and reads them back, checking the three response lists,
 * the timing and the choice of a response by sample rate. Every test goes through the fixture's
 * read, which serialises, saves and opens in one step. A file that lacks a required part therefore
 * fails inside read, while a missing rate fails only when a response is asked for.
 */
#include "datafiles/DatFileExceptions.h"
#include "datafiles/Factory.h"
#include "tests/datafiles/DatFileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace fenvox;
using namespace fenvox::fenSerial;
using nello::test::Channels;
using nello::test::channelsOf;
using nello::test::irAt;
using nello::test::TempDir;

class NlirDatTest : public ::testing::Test
{
protected:
    // Each call uses the same file name, so a test must not count on an earlier file remaining. A
    // reader held in a test body is destroyed before the fixture's members, so the directory
    // outlives it.
    std::unique_ptr<INlirDat> read (const datwriter::NlirDescription& d)
    {
        return factory.createNlirDat (dir.write ("reverb.dat", datwriter::writeNlir (d)));
    }

    TempDir dir;
    Factory factory;
};

TEST_F (NlirDatTest, ReadsThreeResponsesAndTheTiming)
{
    datwriter::NlirDescription d;
    d.version = datwriter::DatFileVersion { 2, 0, 1 };
    d.id = 42;
    // 48000 comes second in this list, so finding it shows that the match goes by rate and not by
    // position.
    d.first = { irAt (44100, { { 1.0f, 2.0f }, { 3.0f, 4.0f } }), irAt (48000, { { 5.0f }, { 6.0f } }) };
    d.second = { irAt (48000, { { -0.0f, std::numeric_limits<float>::denorm_min() }, { 7.0f, 8.0f } }) };
    d.third = { irAt (48000, { { 0.1f, 0.2f, 0.3f }, { 0.4f, 0.5f, 0.6f } }) };
    d.timing = datwriter::IrTiming { 2500.5f, 12.25f };

    const auto reader = read (d);
    EXPECT_EQ (reader->getId(), 42);
    EXPECT_EQ (reader->getVersion(), "2.0.1");
    EXPECT_EQ (reader->getTiming().rt60Ms, 2500.5f);
    EXPECT_EQ (reader->getTiming().delayMs, 12.25f);
    EXPECT_EQ (channelsOf (*reader->getFirstIr (48000.0)), (Channels { { 5.0f }, { 6.0f } }));
    EXPECT_EQ (channelsOf (*reader->getFirstIr (44100.0)), (Channels { { 1.0f, 2.0f }, { 3.0f, 4.0f } }));
    const auto second = reader->getSecondIr (48000.0);
    // -0.0 == 0.0 holds, so only the sign bit shows that the sample came through unchanged. The
    // smallest subnormal below would read as 0 if it were flushed on the way.
    EXPECT_TRUE (std::signbit (second->getChannel (0)[0]));
    EXPECT_EQ (second->getChannel (0)[1], std::numeric_limits<float>::denorm_min());
    EXPECT_EQ (channelsOf (*reader->getThirdIr (48000.0)), d.third[0].channels);
    EXPECT_THROW (reader->getSecondIr (44100.0), FlatbufferDatSampleRateNotFoundException);
}

TEST_F (NlirDatTest, RepeatedLookupsGiveEqualIndependentBuffers)
{
    datwriter::NlirDescription d;
    d.first = { irAt (48000, { { 1.0f, 2.0f } }) };
    const auto reader = read (d);
    auto a = reader->getFirstIr (48000.0);
    // Writing to one result must not reach later ones: the next lookup still gives 1, not 99.
    a->getChannel (0)[0] = 99.0f;
    EXPECT_EQ (channelsOf (*reader->getFirstIr (48000.0)), (Channels { { 1.0f, 2.0f } }));
}

TEST_F (NlirDatTest, SampleRateLookup)
{
    datwriter::NlirDescription d;
    // The 22050 element has channels of 3, 4 and 1 samples. The first channel sets the length, so
    // 7.0 is cut off and 8.0 is followed by two zeros.
    d.first = { irAt (48000, { { 1.0f } }),
                irAt (44100, { { 2.0f } }),
                irAt (48000, { { 3.0f } }),
                irAt (96000, {}),
                irAt (22050, { { 1.0f, 2.0f, 3.0f }, { 4.0f, 5.0f, 6.0f, 7.0f }, { 8.0f } }),
                irAt (-1, { { 4.0f } }) };
    const auto reader = read (d);

    struct Case
    {
        double rate;
        bool found;
        Channels expected;
    };
    // Rates compare exactly, without tolerance, so 44100.0001 misses 44100. NaN equals nothing and
    // infinity equals no integer rate, so both must throw.
    const std::vector<Case> cases {
        { 48000.0, true, { { 1.0f } } }, // the first of two equal rates
        { 44100.0, true, { { 2.0f } } },
        { 96000.0, true, {} }, // an element without channels: 0 x 0
        { 22050.0, true, { { 1.0f, 2.0f, 3.0f }, { 4.0f, 5.0f, 6.0f }, { 8.0f, 0.0f, 0.0f } } },
        { -1.0, true, { { 4.0f } } },
        { 44100.0001, false, {} },
        { 44099.9999, false, {} },
        { 0.0, false, {} },
        { std::nan (""), false, {} },
        { std::numeric_limits<double>::infinity(), false, {} },
    };
    for (const auto& c : cases)
    {
        if (! c.found)
        {
            EXPECT_THROW (reader->getFirstIr (c.rate), FlatbufferDatSampleRateNotFoundException) << c.rate;
            continue;
        }
        const auto buffer = reader->getFirstIr (c.rate);
        EXPECT_EQ (channelsOf (*buffer), c.expected) << c.rate;
        EXPECT_EQ (buffer->getNumChannels(), c.expected.size()) << c.rate;
    }
    try
    {
        // The third list was left empty, so even a rate that the first list has is not found here.
        reader->getThirdIr (48000.0);
        FAIL();
    }
    catch (const FlatbufferDatSampleRateNotFoundException& e)
    {
        EXPECT_STREQ (e.what(), "sample rate doesn't exist in the loaded Flatbuffer .dat file");
    }
}

TEST_F (NlirDatTest, DataAndTimingAreRequired)
{
    datwriter::NlirDescription noTiming;
    noTiming.first = { irAt (48000, { { 1.0f } }) };
    // A description carries a timing by default, as the other tests rely on, so it has to be taken
    // out explicitly.
    noTiming.timing.reset();
    EXPECT_THROW (read (noTiming), FlatbufferDatFileReadableException);

    datwriter::NlirDescription noData;
    noData.withData = false;
    EXPECT_THROW (read (noData), FlatbufferDatFileReadableException);

    datwriter::NlirDescription onlyTiming; // every list absent
    // Absent lists do not stop the file from opening; they only make a lookup by rate throw.
    const auto reader = read (onlyTiming);
    EXPECT_EQ (reader->getId(), 0);
    EXPECT_THROW (reader->getFirstIr (48000.0), FlatbufferDatSampleRateNotFoundException);
}
} // namespace

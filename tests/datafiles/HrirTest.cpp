/*
 * Checks the lookup of impulse responses by direction, first on sets built in memory, then on sets
 * read back from a written file. In the numbered sets a response holds its own list position as
 * its only sample, so indexOf turns a returned buffer back into the grid cell that was picked.
 * Cells run in rows of rising elevation from -90, and within a row by azimuth from -180. A step of
 * 10 gives 19 rows of 37 columns, since both ends of each range count.
 */
#include "datafiles/DatFileExceptions.h"
#include "datafiles/Factory.h"
#include "tests/datafiles/DatFileTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
using namespace fenvox;
using namespace fenvox::fenSerial;
using nello::test::irAt;
using nello::test::TempDir;

/** Direction i holds one sample of value i, so a response tells its own index. */
std::vector<datwriter::IrList> numberedDirections (std::size_t count, std::int32_t rate = 48000)
{
    std::vector<datwriter::IrList> directions;
    for (std::size_t i = 0; i < count; ++i)
        directions.push_back ({ irAt (rate, { { static_cast<float> (i) } }) });
    return directions;
}

// Builds the set straight from buffers, without a file, so that steps and list lengths can be
// varied freely.
std::unique_ptr<IHrirSet> numberedSet (Factory& factory, std::uint64_t step, std::size_t count)
{
    std::vector<kutil::AudioBufferPtr> irs;
    for (std::size_t i = 0; i < count; ++i)
    {
        irs.emplace_back (new kutil::AudioBuffer<float> (1, kutil::BufferSize { 1, 0 }));
        irs.back()->getChannel (0)[0] = static_cast<float> (i);
    }
    return factory.createHrirSet (5, "set", step, std::move (irs));
}

// Null becomes -1, so misses and hits fit one comparison. Float holds whole numbers exactly up to
// 2^24, well above the largest set here, 181 * 361 = 65341 responses.
long indexOf (const kutil::AudioBuffer<float>* buffer)
{
    return buffer == nullptr ? -1 : static_cast<long> (buffer->getChannel (0)[0]);
}

TEST (HrirSet, DirectionsFoldOntoTheGrid)
{
    Factory factory;
    const auto set = numberedSet (factory, 10, 19 * 37);
    struct Case
    {
        std::int32_t azimuth, elevation;
        long index;
    };
    // The index is row * 37 + column, rounded down: 7, 4 gives column 187 / 10 = 18 and row 94 /
    // 10 = 9, so 351. Azimuth wraps by 360, and -180 counts as 180, the last column. Elevation 100
    // folds back to 80, row 17, giving 647. Just past a pole the azimuth also changes sign: 90,
    // -100 becomes -90, -80, which is 1 * 37 + 9 = 46.
    const std::vector<Case> cases {
        { 0, 0, 351 },       { -180, -90, 36 },   { -175, -90, 0 },    { 185, 0, 333 },
        { 0, 100, 647 },     { 90, -100, 46 },    { 90, 300, 582 },    { 7, 4, 351 },
        { 0, 90, 684 },      { 0, -90, 18 },      { 180, 0, 369 },     { -180, 0, 369 },
        { -179, 0, 333 },    { -171, 0, 333 },    { -170, 0, 334 },    { 720, 0, 351 },
        { 0, 360, 351 },     { 0, 270, 684 },     { 0, -270, 684 },    { 10, 180, 350 },
        { INT_MIN, 0, 338 }, { INT_MAX, 0, 363 }, { 0, INT_MIN, 129 }, { INT_MIN, INT_MIN, 141 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (indexOf (set->getHrir (c.azimuth, c.elevation)), c.index) << c.azimuth << ", " << c.elevation;
    EXPECT_EQ (set->getId(), 5);
    EXPECT_EQ (set->getName(), "set");
}

TEST (HrirSet, LookupsStayInsideTheSetForAnyStep)
{
    Factory factory;
    struct Case
    {
        std::uint64_t step;
        std::size_t directions;
        bool anyGrid;
    };
    // anyGrid says whether at least one lookup must hit. The cast of -10 makes a huge unsigned
    // step, which has to miss everywhere just like 0.
    const std::vector<Case> cases {
        { 0, 10, false },
        { static_cast<std::uint64_t> (std::int64_t { -10 }), 10, false },
        { std::uint64_t { 1 } << 31, 10, false },
        { 10, 100, true }, // a short list: only the lowest rows exist
        { 10, 0, false },
        { 7, 27 * 52, true }, // a step that does not divide 360
        { 400, 1, true },
        { 1, 181 * 361, true },
    };
    for (const auto& c : cases)
    {
        const auto set = numberedSet (factory, c.step, c.directions);
        bool sawOne = false;
        for (std::int32_t e = -400; e <= 400; e += 13)
            for (std::int32_t a = -400; a <= 400; a += 11)
            {
                const long index = indexOf (set->getHrir (a, e));
                EXPECT_LT (index, static_cast<long> (c.directions)) << c.step;
                // A miss is -1 and passes the upper bound above, so hits are tracked separately to
                // catch a set that returns null for every angle.
                sawOne = sawOne || index >= 0;
            }
        EXPECT_EQ (sawOne, c.anyGrid) << c.step;
    }
    const auto shortSet = numberedSet (factory, 10, 100);
    // 100 responses fill rows 0 and 1 and part of row 2: cell 18 exists, but 0, 0 needs cell 351.
    EXPECT_EQ (indexOf (shortSet->getHrir (0, -90)), 18);
    EXPECT_EQ (shortSet->getHrir (0, 0), nullptr);
}

TEST (HrirDat, BuildsTheFirstSetOfTheNameAtTheReadersRate)
{
    datwriter::HrirDescription d;
    d.version = datwriter::DatFileVersion { 3, 1, 4 };
    // A step of 90 gives 3 rows of 5, so 0, 0 is 1 * 5 + 2 = 7. The second "Head" stays hidden
    // behind the first.
    d.sets = {
        { 1, "Head", 90, numberedDirections (3 * 5) },
        { 2, "Head", 10, numberedDirections (1) },
        { 3, "Partial", 180, { { irAt (48000, { { 1.0f } }) }, { irAt (44100, { { 2.0f } }) } } },
        { 4, "Negative", -90, numberedDirections (2) },
    };
    TempDir dir;
    Factory factory;
    const auto reader = factory.createHrirDat (dir.write ("h.dat", datwriter::writeHrir (d)), 48000.0);
    EXPECT_EQ (reader->getVersion(), "3.1.4");

    const auto a = reader->getHrirSet ("Head");
    const auto b = reader->getHrirSet ("Head");
    EXPECT_EQ (a->getId(), 1);
    EXPECT_EQ (indexOf (a->getHrir (0, 0)), 7);
    // Both sets are alive here, so different addresses mean separate buffers.
    EXPECT_NE (a->getHrir (0, 0), b->getHrir (0, 0));
    EXPECT_EQ (indexOf (b->getHrir (0, 0)), 7);

    EXPECT_EQ (reader->getHrirSet ("Negative")->getHrir (0, 0), nullptr);

    // One direction without a response at 48000 fails the whole set.
    EXPECT_THROW (reader->getHrirSet ("Partial"), FlatbufferDatSampleRateNotFoundException);
    try
    {
        reader->getHrirSet ("head");
        FAIL();
    }
    catch (const FlatBufferDatFileHrirNotFoundException& e)
    {
        EXPECT_STREQ (e.what(), "HrirSet doesn't exist in the loaded Flatbuffer .dat file");
    }
    EXPECT_EQ (reader->getHrirSet ("Head")->getId(), 1);
}
} // namespace

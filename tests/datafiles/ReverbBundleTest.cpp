/*
 * Writes a bundle file and reads back its version, status, sample rates, categories and entries.
 * The lists must keep file order, with repeated and empty names left in place, and a description
 * with nothing set must still open.
 */
#include "datafiles/DatFileExceptions.h"
#include "datafiles/Factory.h"
#include "tests/datafiles/DatFileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace fenvox;
using namespace fenvox::fenSerial;
using nello::test::TempDir;

// Turns entries into standard pairs, so a whole list can be compared at once, order and length
// included.
std::vector<std::pair<std::string, std::uint64_t>> pairsOf (const std::vector<ReverbEntry>& entries)
{
    std::vector<std::pair<std::string, std::uint64_t>> pairs;
    for (const auto& entry : entries)
        pairs.emplace_back (entry.name, entry.category);
    return pairs;
}

TEST (AvailableReverbBundleDat, ReadsEveryListInFileOrder)
{
    datwriter::BundleDescription d;
    d.version = datwriter::DatFileVersion { 1, 3, 0 };
    d.status = 7;
    // 4294967295 is the largest unsigned 32-bit value. It would turn negative if read as signed,
    // and a double holds it exactly.
    d.sampleRates = { 48000, 44100, 4294967295u };
    d.categories = { "Halls", "Rooms" };
    // Category 65535 lies beyond the two categories listed and still comes back as stored.
    d.entries = { { "Large Hall", 0 }, { "Booth", 65535 }, { "Large Hall", 1 }, { "", 0 } };

    TempDir dir;
    Factory factory;
    const auto reader = factory.createAvailableReverbBundleDat (
        dir.write ("available_reverb_bundle.dat", datwriter::writeBundle (d)));
    EXPECT_EQ (reader->getVersion(), "1.3.0");
    EXPECT_EQ (reader->getStatus(), 7);
    EXPECT_EQ (reader->getSampleRates(), (std::vector<double> { 48000.0, 44100.0, 4294967295.0 }));
    EXPECT_EQ (reader->getCategories(), (std::vector<std::string> { "Halls", "Rooms" }));
    const std::vector<std::pair<std::string, std::uint64_t>> expected {
        { "Large Hall", 0 }, { "Booth", 65535 }, { "Large Hall", 1 }, { "", 0 }
    };
    EXPECT_EQ (pairsOf (reader->getEntries()), expected);
}

TEST (AvailableReverbBundleDat, AbsentFieldsReadAsEmptyAndZero)
{
    TempDir dir;
    Factory factory;
    const auto reader = factory.createAvailableReverbBundleDat (dir.write ("b.dat", datwriter::writeBundle ({})));
    // An unset version reads as 1.0.0, not as an empty string or zeros.
    EXPECT_EQ (reader->getVersion(), "1.0.0");
    EXPECT_EQ (reader->getStatus(), 0);
    EXPECT_TRUE (reader->getSampleRates().empty());
    EXPECT_TRUE (reader->getCategories().empty());
    EXPECT_TRUE (reader->getEntries().empty());
}
} // namespace

/*
 * Takes demo reverb data from synthesis through writing to loading. One suite writes a folder at
 * the default options once, reads it back through the loading functions, and measures decay and
 * correlation on the loaded samples. Other tests run the synthesizer alone, or write folders at a
 * single rate to check repeatable output, refusal to overwrite and clean failure. The remaining
 * ones call the file writer and the command directly and pin messages and status: 0 for success, 1
 * for a refused write, 2 for a bad command line.
 */
#include "plugin/data/ReverbDataLoading.h"

#include "tests/support/TempFolder.h"
#include "tools/datwriter/DatWriter.h"
#include "tools/irsynth/DecayAnalysis.h"
#include "tools/irsynth/DemoSet.h"
#include "tools/irsynth/IrSynthesizer.h"
#include "tools/nello-data/AtomicFileWriter.h"
#include "tools/nello-data/DataFolderError.h"
#include "tools/nello-data/DemoFolderWriter.h"
#include "tools/nello-data/NelloDataCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>
#include <set>
#include <sstream>

using namespace fenvox::datafolder;
using fenvox::irsynth::measureT30Ms;
using fenvox::reverb::readNlirData;
using fenvox::reverb::readReverbBundleInfo;
using nello::test::readBytes;
using nello::test::TempFolder;

namespace
{
// Must match the rates a default DemoOptions writes, order included, because the bundle's list is
// compared with it as a whole.
const std::vector<double> kDemoRates { 44100.0, 48000.0, 96000.0 };

// Normalised correlation without any time shift: 1 for equal signals, -1 for inverted ones, near 0
// for unrelated ones. Only the length both share is used. A silent or empty input gives 0/0, a
// NaN, and that fails the EXPECT_LT checks below.
double correlation (const std::vector<float>& a, const std::vector<float>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < std::min (a.size(), b.size()); ++i)
    {
        ab += static_cast<double> (a[i]) * b[i];
        aa += static_cast<double> (a[i]) * a[i];
        bb += static_cast<double> (b[i]) * b[i];
    }
    return ab / std::sqrt (aa * bb);
}

// A crude high-pass: a constant cancels to zero, while 1, -1, 1 becomes 0, -2, 2. The first output
// is always 0 because it has no predecessor.
std::vector<float> firstDifference (const std::vector<float>& x)
{
    std::vector<float> y (x.size(), 0.0f);
    for (std::size_t i = 1; i < x.size(); ++i)
        y[i] = x[i] - x[i - 1];
    return y;
}

// A crude low-pass that adds the newest sample and drops the one width samples back, so the cost
// does not grow with width. The start is divided by the full width too: for ones and width 4 the
// output is 0.25, 0.5, 0.75, 1.
std::vector<float> movingAverage (const std::vector<float>& x, std::size_t width)
{
    std::vector<float> y (x.size(), 0.0f);
    // Held in double so that rounding errors of the running sum stay small over a long response.
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        sum += x[i] - (i >= width ? x[i - width] : 0.0f);
        y[i] = static_cast<float> (sum / static_cast<double> (width));
    }
    return y;
}

/** A late response as the engine plays it at neutral decay: faded by 60 dB over its length. */
std::vector<float> fadedAsHeard (std::vector<float> late)
{
    // The gain is 10^(-3i/(n-1)), from 1 at the first sample to 0.001, or -60 dB, at the last. The
    // response needs at least two samples, as the divisor is its length minus one.
    for (std::size_t i = 0; i < late.size(); ++i)
        late[i] *= static_cast<float> (
            std::pow (10.0, -3.0 * static_cast<double> (i) / static_cast<double> (late.size() - 1)));
    return late;
}

// A leading dot is taken as the mark of a temporary file; rfind with position 0 matches only at
// the start of a name.
bool hasTemporaryFile (const TempFolder& folder)
{
    const auto names = folder.names();
    return std::any_of (names.begin(), names.end(), [] (const std::string& n) { return n.rfind (".", 0) == 0; });
}

/** The demo folder at the default rates and seed, written once for the suite. */
class DemoDataFolder : public ::testing::Test
{
protected:
    // Synthesizing each reverb at each rate is done once here, and the tests share the result, so
    // they must only read from the folder.
    static void SetUpTestSuite()
    {
        folder = new TempFolder;
        DemoOptions options;
        options.folder = folder->path().string();
        writeDemoFolder (options);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    static fenvox::reverb::ReverbBundleInfo bundle() { return readReverbBundleInfo (folder->file (kBundleFileName)); }
    // A rate that the file does not hold yields empty responses, not an error, so callers have to
    // check for samples themselves.
    static fenvox::reverb::ReverbIrData reverb (const std::string& name, double rate)
    {
        return readNlirData (folder->file (reverbFileName (name)), rate);
    }

    static TempFolder* folder;
};
TempFolder* DemoDataFolder::folder = nullptr;
} // namespace

TEST_F (DemoDataFolder, BundleListsAtLeastEightReverbsInThreeCategories)
{
    const auto info = bundle();
    EXPECT_EQ (info.status, 0);
    EXPECT_EQ (info.sampleRates, kDemoRates);
    // An ASSERT, because entries[4] is read further down and must exist.
    ASSERT_GE (info.entries.size(), 8u);
    ASSERT_GE (info.categories.size(), 3u);

    // The plug-in finds a reverb's file by a case-blind pattern in which * and ? are wildcards.
    std::set<std::uint64_t> used;
    std::set<std::string> caseBlindNames;
    for (const auto& entry : info.entries)
    {
        EXPECT_LT (entry.category, info.categories.size()) << entry.name;
        // Slashes are ruled out as well, since the name becomes part of a file name.
        EXPECT_EQ (entry.name.find_first_of ("*?/\\"), std::string::npos) << entry.name;
        used.insert (entry.category);
        // Names that differ only in case, such as "Hall" and "hall", collapse into one set entry
        // and make the count below fall short. The unsigned char parameter keeps std::tolower away
        // from negative values, for which it is undefined.
        auto lower = entry.name;
        std::transform (lower.begin(), lower.end(), lower.begin(),
                        [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
        caseBlindNames.insert (lower);
    }
    EXPECT_EQ (caseBlindNames.size(), info.entries.size());
    EXPECT_EQ (used.size(), info.categories.size()) << "every category has a reverb";
    EXPECT_FALSE (info.entries[4].name.empty()) << "the reverb parameter's default choice";
    // The one extra file is the bundle itself.
    EXPECT_EQ (folder->names().size(), info.entries.size() + 1) << "one file per reverb, nothing else";
}

TEST_F (DemoDataFolder, EveryReverbLoadsAtEveryRateWithRealisticShape)
{
    for (const auto& entry : bundle().entries)
        for (const auto rate : kDemoRates)
        {
            SCOPED_TRACE (entry.name + " at " + std::to_string (rate));
            const auto data = reverb (entry.name, rate);
            ASSERT_FALSE (data.first[0].empty());
            // first and second hold the early responses to the left and right input, each with two
            // output channels, and third holds the late one. All four early channels must be
            // equally long, as must the two late ones.
            for (const auto& early : { data.first[1], data.second[0], data.second[1] })
                EXPECT_EQ (early.size(), data.first[0].size());
            EXPECT_EQ (data.third[1].size(), data.third[0].size());

            // Samples to milliseconds: 48000 samples at 48000 Hz give 1000 ms.
            const double lateMs = static_cast<double> (data.third[0].size()) * 1000.0 / rate;
            EXPECT_GE (lateMs, 300.0);
            EXPECT_LE (lateMs, 6000.0);
            // The read-out's time: the file's rt60Ms with the engine's fade over the late length.
            const double heardMs = 1.0 / (1.0 / data.rt60Ms + 1.0 / lateMs);
            // Two decays in a row add their rates, so the reciprocals of their times add up. With
            // rt60Ms 1000 and lateMs 2000 about 667 ms are heard, and 2000 is well above 1.2 times
            // that, 800. Put differently, rt60Ms may be at most five times lateMs.
            EXPECT_GE (lateMs, 1.2 * heardMs) << "the heard decay reaches -60 dB well within the response";
            EXPECT_GT (data.delayMs, 0.0f);
            EXPECT_LT (data.delayMs, 130.0f);
        }
}

// rt60Ms is measured once, at 48 kHz; the responses at the other rates must decay alike.
TEST_F (DemoDataFolder, LateTimingIsTheSameAtEveryRate)
{
    for (const auto& entry : bundle().entries)
    {
        const auto reference = reverb (entry.name, 48000.0);
        ASSERT_GT (reference.rt60Ms, 0.0f) << entry.name;
        for (const auto rate : kDemoRates)
        {
            const auto data = reverb (entry.name, rate);
            // Compared exactly, since the stored figures must not vary with the rate. The decay
            // below is measured on different samples and therefore gets a tolerance.
            EXPECT_EQ (data.rt60Ms, reference.rt60Ms) << entry.name;
            EXPECT_EQ (data.delayMs, reference.delayMs) << entry.name;
            for (std::size_t channel = 0; channel < 2; ++channel)
            {
                // Reference and candidate are both faded over their own length before measuring,
                // so the same fade in time applies to both. An expected 1000 ms accepts 900 to
                // 1100.
                const double expected = measureT30Ms (fadedAsHeard (reference.third[channel]), 48000.0);
                EXPECT_NEAR (measureT30Ms (fadedAsHeard (data.third[channel]), rate), expected, 0.1 * expected)
                    << entry.name << " at " << rate << " Hz, channel " << channel;
            }
        }
    }
}

TEST_F (DemoDataFolder, LateDecaysFasterAtHighFrequencies)
{
    for (const auto& entry : bundle().entries)
    {
        const auto late = fadedAsHeard (reverb (entry.name, 48000.0).third[0]);
        const double high = measureT30Ms (firstDifference (late), 48000.0);
        // Averaging 16 samples at 48 kHz has its first null at 3000 Hz, so mainly the content
        // below that is left.
        const double low = measureT30Ms (movingAverage (late, 16), 48000.0);
        // The treble must die away clearly sooner: if the low part takes 1000 ms, the high part
        // has to stay under 900.
        EXPECT_LT (high, 0.9 * low) << entry.name;
    }
}

TEST_F (DemoDataFolder, ChannelsAndInputSidesAreDecorrelated)
{
    for (const auto& entry : bundle().entries)
    {
        SCOPED_TRACE (entry.name);
        const auto data = reverb (entry.name, 48000.0);
        // The absolute value matters, because an inverted copy would give -1 and is just as
        // dependent as an equal one.
        EXPECT_LT (std::abs (correlation (data.third[0], data.third[1])), 0.1);
        EXPECT_LT (std::abs (correlation (data.first[0], data.second[1])), 0.2) << "left and right inputs";
        EXPECT_LT (std::abs (correlation (data.first[0], data.first[1])), 0.2) << "left input to both outputs";
    }
}

// The command accepts 8000 Hz, where the upper bands of the late part do not exist.
TEST (IrSynthesizer, ReverbTimeHoldsAtLowAndHighRates)
{
    const auto& set = fenvox::irsynth::demoSet();
    const fenvox::irsynth::IrSynthesizer synthesizer (1);
    for (std::uint32_t i = 0; i < set.reverbs.size(); ++i)
    {
        // 48000 comes first so that responses[0] is the reference; the loop below relies on this
        // order when it maps index 1 to 8000 and index 2 to 192000.
        const auto responses = synthesizer.synthesize (set.reverbs[i], i,
                                                       std::vector<double> { 48000.0, 8000.0, 192000.0 });
        const double expected = measureT30Ms (fadedAsHeard (responses[0].third[0]), 48000.0);
        for (std::size_t r = 1; r < responses.size(); ++r)
        {
            const double rate = r == 1 ? 8000.0 : 192000.0;
            EXPECT_EQ (responses[r].rt60Ms, responses[0].rt60Ms);
            for (const auto& channel : responses[r].third)
            {
                // Checked first and with an ASSERT, as a decay time measured on NaN or infinite
                // samples would mean nothing.
                ASSERT_TRUE (std::all_of (channel.begin(), channel.end(), [] (float x) { return std::isfinite (x); }));
                EXPECT_NEAR (measureT30Ms (fadedAsHeard (channel), rate), expected, 0.1 * expected)
                    << set.reverbs[i].name << " at " << rate;
            }
        }
    }
}

TEST (DemoFolderWriter, SameSeedGivesTheSameBytes)
{
    TempFolder a, b, c;
    // Folders a and b share seed 5 and must match, while c gets seed 6 to show what the seed
    // changes.
    for (const auto& [folder, seed] : { std::pair<const TempFolder*, std::uint64_t> { &a, 5 }, { &b, 5 }, { &c, 6 } })
    {
        DemoOptions options;
        options.folder = folder->path().string();
        options.sampleRates = { 44100 };
        options.seed = seed;
        writeDemoFolder (options);
    }
    for (const auto& name : a.names())
    {
        SCOPED_TRACE (name);
        const auto bytes = readBytes (a.file (name));
        EXPECT_EQ (bytes, readBytes (b.file (name)));
        // The bundle has to be the same for any of these seeds, whereas each reverb file must
        // change with the seed.
        if (name == kBundleFileName)
            EXPECT_EQ (bytes, readBytes (c.file (name)));
        else
            EXPECT_NE (bytes, readBytes (c.file (name))) << "another seed, other noise";
    }
}

TEST (DemoFolderWriter, RefusesToOverwriteUnlessAsked)
{
    TempFolder folder;
    const auto bundlePath = folder.file (kBundleFileName);
    // Three bytes that are no valid bundle stand in the way, so any overwriting would show in the
    // comparison below.
    fenvox::datwriter::saveFile (bundlePath, { 1, 2, 3 });

    DemoOptions options;
    options.folder = folder.path().string();
    options.sampleRates = { 44100 };
    try
    {
        writeDemoFolder (options);
        FAIL() << "an existing file was overwritten";
    }
    catch (const DataFileExistsError& e)
    {
        EXPECT_EQ (std::string (e.what()), bundlePath + " exists; pass --force to replace it");
    }
    // Finding no reverb file here shows that the existing bundle is noticed before the first file
    // is written, not when its own turn comes.
    EXPECT_EQ (folder.names(), std::vector<std::string> { kBundleFileName }) << "nothing written";
    EXPECT_EQ (readBytes (bundlePath), (std::vector<std::uint8_t> { 1, 2, 3 }));

    std::ostringstream out, err;
    // The same refusal through the command becomes status 1, with the program's name put in front
    // of the message.
    EXPECT_EQ (runNelloData ({ "demo", "--out", options.folder, "--rates", "44100" }, out, err), 1);
    EXPECT_EQ (err.str(), "nello-data: " + bundlePath + " exists; pass --force to replace it\n");

    options.replace = true;
    // The result has one entry for each file written: the reverbs plus the bundle.
    EXPECT_EQ (writeDemoFolder (options).size(), fenvox::irsynth::demoSet().reverbs.size() + 1);
    EXPECT_EQ (readReverbBundleInfo (bundlePath).sampleRates, std::vector<double> { 44100.0 });
}

TEST (DemoFolderWriter, FailedWriteLeavesNoPartialFileAndNoBundle)
{
    TempFolder folder;
    // A folder takes the place of one reverb's file. As replace is set, its mere existence is not
    // refused, and the failure comes from the replacing step with EISDIR.
    const auto blocked = folder.file ("Cathedral.dat");
    std::filesystem::create_directory (blocked);

    DemoOptions options;
    options.folder = folder.path().string();
    options.sampleRates = { 44100 };
    options.replace = true;
    try
    {
        writeDemoFolder (options);
        FAIL() << "writing over a folder succeeded";
    }
    catch (const DataFolderError& e)
    {
        EXPECT_EQ (std::string (e.what()), "cannot replace " + blocked + ": " + std::strerror (EISDIR));
    }
    EXPECT_FALSE (hasTemporaryFile (folder));
    EXPECT_TRUE (std::filesystem::is_directory (blocked));
    // With the bundle written last, an interrupted run cannot leave a new bundle that lists
    // reverbs whose files were never written.
    EXPECT_FALSE (std::filesystem::exists (folder.file (kBundleFileName))) << "the bundle is written last";
}

TEST (AtomicFileWriter, ReplacesOrRefusesAndNeverLeavesATemporaryFile)
{
    TempFolder folder;
    const auto path = folder.file ("x.dat");

    writeFileAtomically (path, { 1, 2 }, false);
    EXPECT_EQ (readBytes (path), (std::vector<std::uint8_t> { 1, 2 }));
    // Expects rw-r--r--, that is 0644: the owner may write, all others may only read. The mask
    // drops bits outside the nine permission bits.
    EXPECT_EQ (std::filesystem::status (path).permissions() & std::filesystem::perms::all,
               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                   | std::filesystem::perms::group_read | std::filesystem::perms::others_read);

    // The refusal must also leave the old content as it was, which the next line checks.
    EXPECT_THROW (writeFileAtomically (path, { 3 }, false), DataFileExistsError);
    EXPECT_EQ (readBytes (path), (std::vector<std::uint8_t> { 1, 2 }));

    writeFileAtomically (path, { 3 }, true);
    EXPECT_EQ (readBytes (path), (std::vector<std::uint8_t> { 3 }));
    EXPECT_EQ (folder.names(), std::vector<std::string> { "x.dat" });

    // Missing parents are not created. The temporary file belongs in the target's own folder, so
    // the ENOENT message names that folder and not the full path.
    const auto missing = folder.file ("no/such/folder/x.dat");
    try
    {
        writeFileAtomically (missing, { 1 }, true);
        FAIL() << "wrote into a missing folder";
    }
    catch (const DataFolderError& e)
    {
        EXPECT_EQ (std::string (e.what()), "cannot create a temporary file in " + folder.file ("no/such/folder") + ": "
                                               + std::strerror (ENOENT));
    }
    EXPECT_EQ (folder.names(), std::vector<std::string> { "x.dat" });
}

TEST (NelloDataCommand, RejectsBadCommandLinesWithUsageStatus)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Some rows sit on edges: the trailing comma in "44100," makes an empty last item, "-1" fails
    // because the sign is not a digit, and the 20-digit seed exceeds the largest 64-bit value,
    // 18446744073709551615.
    const Case cases[] = {
        { {}, "no command given" },
        { { "make" }, "unknown command make" },
        { { "demo" }, "--out DIR is required" },
        { { "demo", "--out" }, "--out needs a value" },
        { { "demo", "--out", "d", "--bogus" }, "unknown option --bogus" },
        { { "demo", "--out", "d", "--rates", "44100,x" }, "a sample rate must be a decimal number: \"x\"" },
        { { "demo", "--out", "d", "--rates", "44100," }, "a sample rate must be a decimal number: \"\"" },
        { { "demo", "--out", "d", "--rates", "48000,48000" }, "sample rate 48000 is given twice" },
        { { "demo", "--out", "d", "--rates", "4000" }, "sample rate 4000 is outside 8000 to 384000 Hz" },
        { { "demo", "--out", "d", "--seed", "-1" }, "the seed must be a decimal number: \"-1\"" },
        { { "demo", "--out", "d", "--seed", "99999999999999999999" },
          "the seed is too large: \"99999999999999999999\"" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        std::ostringstream out, err;
        EXPECT_EQ (runNelloData (c.arguments, out, err), 2);
        // rfind at position 0 is a starts-with test, so the message and the start of the usage
        // line are pinned while the rest of the help text may change.
        EXPECT_EQ (err.str().rfind (std::string ("nello-data: ") + c.message + "\nusage: nello-data demo", 0), 0u)
            << err.str();
        EXPECT_EQ (out.str(), "");
    }
}

TEST (NelloDataCommand, WritesTheFolderAtTheGivenRatesAndSeed)
{
    TempFolder folder;
    // This folder does not exist yet, so the command has to create it.
    const auto target = folder.file ("data");
    std::ostringstream out, err;
    ASSERT_EQ (runNelloData ({ "demo", "--out", target, "--rates", "48000", "--seed", "3" }, out, err), 0) << err.str();
    EXPECT_EQ (out.str(), "wrote " + std::to_string (fenvox::irsynth::demoSet().reverbs.size() + 1) + " files to "
                              + target + "\n");

    const auto info = readReverbBundleInfo (target + "/" + kBundleFileName);
    EXPECT_EQ (info.sampleRates, std::vector<double> { 48000.0 });
    // The file was written at 48000 only: asking for 44100 returns empty responses, while the same
    // file gives samples at 48000.
    EXPECT_TRUE (readNlirData (target + "/" + reverbFileName (info.entries[4].name), 44100.0).first[0].empty());
    EXPECT_FALSE (readNlirData (target + "/" + reverbFileName (info.entries[4].name), 48000.0).first[0].empty());
}

/*
 * Tests where data folders are looked for and how reverb files are found in them, using scratch
 * folders and environment variables that point to them. A lookup takes an entry name with optional
 * wildcards and must end in exactly one regular .dat file; no match and several matches have their
 * own exceptions. The later part replaces the file system with a scripted location to check how
 * the availability test walks through a bundle's entries and which failures it turns into false.
 */
#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/LocationExceptions.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
using namespace fenvox::reverb;
using nello::test::ScopedEnvironment;
using nello::test::ScratchFolder;

class DataFolderTest : public ::testing::Test
{
protected:
    DataFolderTest()
        : dataDirs ("XDG_DATA_DIRS", first.path() + ":" + second.path()), configHome ("XDG_CONFIG_HOME", config.path())
    {
    }

    // Only builds the path. Tests that need the folder to exist create it themselves or write a
    // file into it.
    juce::File dataFolderIn (const ScratchFolder& base) const
    {
        return base.get().getChildFile ("Fennick").getChildFile ("OstraneNello");
    }

    juce::File makeDataFile (const char* name) const
    {
        auto file = dataFolderIn (first).getChildFile (name);
        ScratchFolder::write (file, "x");
        return file;
    }

    // Uses a new location object for each lookup, so nothing can be carried over from an earlier
    // one.
    std::string find (const std::string& entry) const { return FileSystemLocation().findReverbFile (entry); }

    // The folders must be declared before the environment members: members are initialised in
    // order of declaration, and the variables are filled from the folders' paths.
    ScratchFolder first, second, config;
    ScopedEnvironment dataDirs, configHome;
};

// An absolute XDG_CONFIG_HOME is used directly. When it is unusable, for example unset or a
// relative path, the folder is .config under HOME instead.
TEST_F (DataFolderTest, UserFolderFollowsConfigHomeOrFallsBackToDotConfig)
{
    EXPECT_EQ (getUserDataFolder(), config.path() + "/Fennick");

    ScopedEnvironment home ("HOME", first.path());
    for (auto unusable : { std::optional<std::string>(), std::optional<std::string> (""),
                           std::optional<std::string> ("relative/config") })
    {
        ScopedEnvironment override ("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ (getUserDataFolder(), first.path() + "/.config/Fennick");
    }
}

// The list decides by order, but only among folders that hold the data. With none the first is
// named anyway, with only the second present the second wins, and once both exist the first wins
// again.
TEST_F (DataFolderTest, MachineFolderIsTheFirstListedFolderThatHoldsTheData)
{
    EXPECT_EQ (getMachineDataFolder(), dataFolderIn (first)) << "none holds it: the first of the list";

    dataFolderIn (second).createDirectory();
    EXPECT_EQ (getMachineDataFolder(), dataFolderIn (second));

    dataFolderIn (first).createDirectory();
    EXPECT_EQ (getMachineDataFolder(), dataFolderIn (first));

    // The relative entry is passed over although it comes first, and the trailing colons do no
    // harm. The folder that won just before is no longer in the list.
    ScopedEnvironment relativeFirst ("XDG_DATA_DIRS", "relative:" + second.path() + "::");
    EXPECT_EQ (getMachineDataFolder(), dataFolderIn (second));
}

// Which of the two standard directories is returned depends on what is installed on the machine
// running the test, so either is accepted.
TEST_F (DataFolderTest, MachineFolderDefaultsToTheStandardDataDirectories)
{
    ScopedEnvironment unset ("XDG_DATA_DIRS", std::nullopt);
    const auto folder = getMachineDataFolder().getFullPathName();
    EXPECT_TRUE (folder == "/usr/local/share/Fennick/OstraneNello" || folder == "/usr/share/Fennick/OstraneNello")
        << folder;
}

TEST_F (DataFolderTest, BundlePathNeedsSomethingOfThatName)
{
    try
    {
        getReverbBundlePath();
        FAIL() << "expected ReverbBundleNotFoundException";
    }
    catch (const core::ReverbBundleNotFoundException& e)
    {
        EXPECT_STREQ (e.what(), "found no available_reverb_bundle.dat file");
    }

    // A folder of that name passes; the reader decides later.
    dataFolderIn (first).getChildFile ("available_reverb_bundle.dat").createDirectory();
    EXPECT_EQ (getReverbBundlePath(),
               dataFolderIn (first).getFullPathName().toStdString() + "/available_reverb_bundle.dat");
}

// Matching ignores case, and the returned path keeps the spelling on disk: "room a" gives "ROOM
// A.DAT". The .bak file does not count because its name does not end in .dat.
TEST_F (DataFolderTest, FindsTheOneMatchingRegularFile)
{
    const auto room = makeDataFile ("ROOM A.DAT");
    makeDataFile ("Room A.dat.bak");
    makeDataFile ("Hall.dat");
    makeDataFile ("Hangar.dat");
    makeDataFile ("Plate?.dat");
    const auto chamber = makeDataFile ("Chamber.dat");
    // A link to a regular file counts as a file, so "Linked" must be found under the link's own
    // name, not its target's.
    ASSERT_EQ (::symlink (chamber.getFullPathName().toRawUTF8(),
                          dataFolderIn (first).getChildFile ("Linked.dat").getFullPathName().toRawUTF8()),
               0);

    struct Case
    {
        const char* entry;
        const char* file;
    };
    // "Hal?" fits only Hall, since Hangar differs at the third letter. In "Plate*" the star also
    // covers a question mark that is really part of the file name.
    for (auto c : { Case { "Room A", "ROOM A.DAT" }, Case { "room a", "ROOM A.DAT" }, Case { "Hal?", "Hall.dat" },
                    Case { "Hall", "Hall.dat" }, Case { "Plate*", "Plate?.dat" }, Case { "Linked", "Linked.dat" } })
        EXPECT_EQ (find (c.entry), dataFolderIn (first).getChildFile (c.file).getFullPathName().toStdString())
            << c.entry;

    // A NUL inside the name must not cut it short to a name that exists.
    EXPECT_THROW (find (std::string ("Hall\0x", 6)), core::NlirFileNotFoundException);
}

TEST_F (DataFolderTest, DuplicateMatchesAreReportedWithTheEntryName)
{
    makeDataFile ("Hall.dat");
    makeDataFile ("Hangar.dat");

    for (const std::string entry : { "H*", "*", "Ha??*" })
    {
        try
        {
            find (entry);
            FAIL() << entry;
        }
        catch (const core::NlirFileDuplicatesFoundException& e)
        {
            EXPECT_EQ (std::string (e.what()), "found multiple .dat files with '" + entry + "'");
        }
    }
}

// Each file here looks like a match but must not count: one lies in a subfolder, one is hidden,
// and the others are a folder, a link without a target and a pipe.
TEST_F (DataFolderTest, OnlyVisibleRegularFilesDirectlyInTheFolderCount)
{
    makeDataFile ("Sub/Hall.dat");
    makeDataFile (".Hidden.dat");
    dataFolderIn (first).getChildFile ("Folder.dat").createDirectory();
    ASSERT_EQ (::symlink ("/nonexistent/target",
                          dataFolderIn (first).getChildFile ("Dangling.dat").getFullPathName().toRawUTF8()),
               0);
    // Opening a pipe for reading blocks until someone writes, so a lookup that opened its
    // candidates would hang here.
    ASSERT_EQ (::mkfifo (dataFolderIn (first).getChildFile ("Pipe.dat").getFullPathName().toRawUTF8(), 0600), 0);

    // No name ends in x, so this pattern cannot match. Two hundred stars in a row would keep a
    // matcher that tries every split for each star busy practically forever.
    const std::string manyStars (200, '*');
    for (const std::string& entry :
         std::vector<std::string> { "Hall", ".Hidden", "Hidden", "Folder", "Dangling", "Pipe", "Room A", "", "Sub/Hall",
                                    "../OstraneNello/Hall", std::string ("\xff\xfe"), manyStars + "x" })
    {
        try
        {
            find (entry);
            FAIL() << entry;
        }
        catch (const core::NlirFileNotFoundException& e)
        {
            // The message repeats the entry exactly as it was passed, even when it contains bytes
            // that are not valid UTF-8.
            EXPECT_EQ (std::string (e.what()), "found no .dat files with '" + entry + "'");
        }
    }
}

// The results follow the order of the entries, not that of the folder. The 600 extra files make
// the listing long, and half of them have the wrong extension.
TEST_F (DataFolderTest, SeveralEntriesAreFoundInOrderFromOneListing)
{
    for (int i = 0; i < 300; ++i)
    {
        makeDataFile (("Take " + std::to_string (i) + ".wav").c_str());
        makeDataFile (("Other " + std::to_string (i) + ".DAT").c_str());
    }
    makeDataFile ("Hall.dat");
    makeDataFile ("Hangar.dat");
    makeDataFile ("ROOM A.DAT");
    const auto path = [&] (const char* file) {
        return dataFolderIn (first).getChildFile (file).getFullPathName().toStdString();
    };

    FileSystemLocation location;
    EXPECT_EQ (location.findReverbFiles ({ "room a", "Hall", "Other 299", "Han*" }),
               (std::vector<std::string> { path ("ROOM A.DAT"), path ("Hall.dat"), path ("Other 299.DAT"),
                                           path ("Hangar.dat") }));
    EXPECT_TRUE (location.findReverbFiles ({}).empty());

    // The first entry that fails decides, as one lookup after the other would.
    try
    {
        location.findReverbFiles ({ "Hall", "Lost", "H*" });
        FAIL();
    }
    catch (const core::NlirFileNotFoundException& e)
    {
        EXPECT_EQ (std::string (e.what()), "found no .dat files with 'Lost'");
    }
    // With the last two entries swapped the ambiguous "H*" is reached before "Lost", so the other
    // exception wins.
    EXPECT_THROW (location.findReverbFiles ({ "Hall", "H*", "Lost" }), core::NlirFileDuplicatesFoundException);
}

// Nothing has created the data folder here. That is reported like a missing file, so callers need
// no separate case for it.
TEST_F (DataFolderTest, MissingDataFolderFindsNothing)
{
    EXPECT_THROW (find ("Hall"), core::NlirFileNotFoundException);
}

// Callers may catch all three as std::runtime_error. The relation is checked at compile time; only
// the message needs the test to run.
TEST (LocationExceptions, DeriveFromRuntimeError)
{
    static_assert (std::is_base_of_v<std::runtime_error, core::ReverbBundleNotFoundException>);
    static_assert (std::is_base_of_v<std::runtime_error, core::NlirFileNotFoundException>);
    static_assert (std::is_base_of_v<std::runtime_error, core::NlirFileDuplicatesFoundException>);
    EXPECT_STREQ (core::NlirFileNotFoundException ("Room A").what(), "found no .dat files with 'Room A'");
}
} // namespace

namespace
{
using namespace fenvox::reverb;

/** Answers from a script: per entry name, a path or the exception to throw; records the calls and
    its own destruction. */
struct ScriptedLocation : core::IFileSystemLocation
{
    ScriptedLocation (std::vector<std::string>& callLog, bool& destroyedFlag)
        : calls (callLog), destroyed (destroyedFlag)
    {
    }
    ~ScriptedLocation() override { destroyed = true; }

    std::string findReverbFile (const std::string& name) override
    {
        // Recorded before anything is thrown, so a name whose lookup fails still appears in the
        // list.
        calls.push_back (name);
        if (name == "missing")
            throw core::NlirFileNotFoundException (name);
        if (name == "twice")
            throw core::NlirFileDuplicatesFoundException (name);
        // Neither of the two lookup exceptions, only their common base class, to stand for an
        // unexpected failure.
        if (name == "broken")
            throw std::runtime_error ("unreadable folder");
        return "/data/" + name + ".dat";
    }

    // References to variables of the test, because the object is handed over and destroyed inside
    // the function under test and could not be asked afterwards.
    std::vector<std::string>& calls;
    bool& destroyed;
};

// Takes the names by value so that they can be moved into the entries. The status defaults to 0,
// the value used below for every bundle that counts as usable.
ReverbBundleInfo bundle (std::vector<std::string> names, std::int32_t status = 0)
{
    ReverbBundleInfo info;
    for (auto& name : names)
        info.entries.push_back ({ std::move (name), 0 });
    info.status = status;
    return info;
}

// Entries are looked up in order until one fails: after "missing" the name "Room" is not asked
// for. A bad status gives false without any lookup, whereas a bundle with no entries counts as
// complete.
TEST (ReverbFileAvailability, EveryEntryOnceWithAUsableBundle)
{
    struct Case
    {
        const char* name;
        ReverbBundleInfo info;
        bool expected;
        std::vector<std::string> lookedUp;
    };
    const Case cases[] = {
        { "complete", bundle ({ "Hall", "Room" }), true, { "Hall", "Room" } },
        { "no entries", bundle ({}), true, {} },
        { "bad status", bundle ({ "Hall" }, 99), false, {} },
        { "missing stops", bundle ({ "Hall", "missing", "Room" }), false, { "Hall", "missing" } },
        { "duplicate stops", bundle ({ "twice", "Room" }), false, { "twice" } },
    };

    for (const auto& c : cases)
    {
        std::vector<std::string> calls;
        bool destroyed = false;
        EXPECT_EQ (areAllReverbFilesAvailable (c.info, std::make_unique<ScriptedLocation> (calls, destroyed)),
                   c.expected)
            << c.name;
        EXPECT_EQ (calls, c.lookedUp) << c.name;
        // The location is handed over for good, so it must be gone even in the cases where it was
        // never asked.
        EXPECT_TRUE (destroyed) << c.name;
    }
}

// Only a missing or duplicate file may become false. Both of those exceptions derive from
// std::runtime_error, so catching the base class would swallow this failure too and the test would
// no longer see it. The location must be destroyed while the exception leaves the function.
TEST (ReverbFileAvailability, OtherFailuresPassAndStillDestroyTheLocation)
{
    std::vector<std::string> calls;
    bool destroyed = false;
    EXPECT_THROW (areAllReverbFilesAvailable (bundle ({ "broken" }),
                                              std::make_unique<ScriptedLocation> (calls, destroyed)),
                  std::runtime_error);
    EXPECT_TRUE (destroyed);
}
} // namespace

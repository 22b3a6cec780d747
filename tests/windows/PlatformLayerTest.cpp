// The Windows platform layers, as Windows (or Wine) runs them: the shell's special folders, the
// existence test and the data-file search in the machine data folder, UTF-16 paths for names
// beyond ASCII, and files that another handle holds open at the same time.
#include "datafiles/fstream.h"
#include "dsp/CpuFeatures.h"
#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/LocationExceptions.h"
#include "plugin/core/services/NativeFiles.h"
#include "plugin/core/services/PreferenceHandler.h"

#include <gtest/gtest.h>

#include <windows.h>
// The shell's header follows windows.h, on which it builds.
#include <shlobj.h>

#include <string>
#include <vector>

namespace
{
using namespace fenvox;

// Asks the shell for a CSIDL folder without creating it (the last argument is FALSE) and returns
// the path as UTF-8. If the call fails, the expectation records it and the zeroed buffer yields an
// empty string, so the caller's comparison still runs.
std::string shellFolder (int folder)
{
    wchar_t path[MAX_PATH + 1] = {};
    EXPECT_TRUE (SHGetSpecialFolderPathW (nullptr, path, folder, FALSE));
    return juce::String (path).toStdString();
}

// Holds UTF-8 bytes, so it has to go through juce::String::fromUTF8; juce::String's plain const
// char* constructor is meant for ASCII only.
const char* const unicodeName = u8"Fennick Ünïcødé 音響";

// A handle such as another program would hold: reading and writing, sharing both.
struct OtherHandle
{
    // OPEN_EXISTING means this never creates the file. Windows grants the open only if every
    // handle already on the file shares the requested access, and if this handle's own sharing
    // covers the access they hold. Without FILE_SHARE_DELETE the file can't be deleted while this
    // is open, so the handle must go out of scope before the fixture removes its folder.
    explicit OtherHandle (const juce::File& file, DWORD access = GENERIC_READ | GENERIC_WRITE)
        : handle (CreateFileW (file.getFullPathName().toWideCharPointer(),
                               access,
                               FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr,
                               OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL,
                               nullptr))
    {
    }
    ~OtherHandle()
    {
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null.
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);
    }
    // A copy would close the same handle a second time.
    OtherHandle (const OtherHandle&) = delete;
    OtherHandle& operator= (const OtherHandle&) = delete;
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE handle;
};

// Reads the whole file through the stream under test. A failed open returns an empty vector, just
// as an empty file would, so callers compare against content that isn't empty.
std::vector<char> readWithFstream (const juce::File& file)
{
    fenSerial::fstream stream;
    stream.open (file.getFullPathName().toStdString(), std::ios_base::in | std::ios_base::binary);
    if (! stream.good() || ! stream.is_open())
        return {};
    stream.seekg (0, std::ios_base::end);
    // The position at the end is the byte count; the second seek then goes back so that the read
    // starts at the first byte.
    std::vector<char> bytes (static_cast<std::size_t> (stream.tellg()));
    stream.seekg (0, std::ios_base::beg);
    stream.read (bytes.data(), static_cast<std::int64_t> (bytes.size()));
    stream.close();
    return bytes;
}

// A folder below the system's temporary folder whose name is not ASCII, removed afterwards.
class UnicodeFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }

    // GoogleTest builds a new fixture object for each test, so the random number gives each one a
    // folder of its own, apart from leftovers of earlier runs.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile (juce::String::fromUTF8 (unicodeName) + " "
                                           + juce::String (juce::Random().nextInt64()));
};

// The machine data folder itself, made for the test and removed with everything in it; a test
// that finds the folder already there leaves it alone.
class MachineDataFolder : public ::testing::Test
{
protected:
    // TearDown runs even after a skip or a failed assertion here, so created is set only once this
    // fixture has made the folder itself.
    void SetUp() override
    {
        if (folder.exists())
            GTEST_SKIP() << folder.getFullPathName() << " exists already";
        ASSERT_TRUE (folder.createDirectory());
        created = true;
    }
    void TearDown() override
    {
        if (created)
            folder.getParentDirectory().deleteRecursively();
    }

    // Uses EXPECT because ASSERT macros can't be used in a function that returns a value.
    juce::File file (const char* name) const
    {
        auto f = folder.getChildFile (juce::String::fromUTF8 (name));
        EXPECT_TRUE (f.replaceWithText ("data"));
        return f;
    }

    juce::File folder = reverb::getMachineDataFolder();
    bool created = false;
};
} // namespace

TEST (WindowsFolders, AreTheShellsApplicationDataFoldersWithTheProductsWords)
{
    EXPECT_EQ (reverb::getUserDataFolder(), shellFolder (CSIDL_APPDATA) + "\\Fennick");
    EXPECT_EQ (reverb::getMachineDataFolder().getFullPathName().toStdString(),
               shellFolder (CSIDL_COMMON_APPDATA) + "\\Fennick\\OstraneNello");
}

// The fixture's folder starts out empty, which gives the throwing case first. A directory and then
// a file take the same name in turn; the directory has to go before the file can be written.
TEST_F (MachineDataFolder, BundleLookupTakesAnythingOfThatNameAndThrowsWithoutIt)
{
    EXPECT_THROW (reverb::getReverbBundlePath(), reverb::core::ReverbBundleNotFoundException);

    const auto bundle = folder.getChildFile ("available_reverb_bundle.dat");
    ASSERT_TRUE (bundle.createDirectory());
    EXPECT_EQ (reverb::getReverbBundlePath(), bundle.getFullPathName().toStdString());

    ASSERT_TRUE (bundle.deleteRecursively());
    file ("available_reverb_bundle.dat");
    EXPECT_EQ (reverb::getReverbBundlePath(), bundle.getFullPathName().toStdString());
}

TEST_F (MachineDataFolder, ReverbFileSearchIgnoresCaseHiddenFilesSubfoldersAndOtherExtensions)
{
    // Searched for below as "Room A"; the result must carry the spelling on disk, "ROOM A.DAT".
    const auto roomA = file ("ROOM A.DAT");
    file ("Hall.dat");
    file ("Hangar.dat");
    file ("Room B.dat.bak");
    const auto unicode = file (u8"Kathedrale Ü音.dat");
    const auto hidden = file ("Secret.dat");
    ASSERT_TRUE (SetFileAttributesW (hidden.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE (folder.getChildFile ("Sub").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("Sub").getChildFile ("Deep.dat").replaceWithText ("data"));

    reverb::FileSystemLocation location;
    EXPECT_EQ (location.findReverbFile ("Room A"), roomA.getFullPathName().toStdString());
    EXPECT_EQ (location.findReverbFile (u8"Kathedrale Ü音"), unicode.getFullPathName().toStdString());

    using NotFound = reverb::core::NlirFileNotFoundException;
    // Each name fails for its own reason: "Room B" exists only with .bak at the end, "Secret" is
    // hidden, "Deep" lies in a subfolder, "Sub" is a folder, and "Garage" doesn't exist.
    for (const char* name : { "Room B", "Secret", "Deep", "Sub", "Garage" })
        EXPECT_THROW (location.findReverbFile (name), NotFound) << name;
    // The bytes 0xFF and 0xFE never occur in valid UTF-8; such a name must end as an ordinary "not
    // found".
    EXPECT_THROW (location.findReverbFile ("\xff\xfe"), NotFound);
    // The asterisk acts as a wildcard, so Hall.dat and Hangar.dat both match, and more than one
    // match is an error of its own.
    EXPECT_THROW (location.findReverbFile ("H*"), reverb::core::NlirFileDuplicatesFoundException);
}

TEST_F (UnicodeFolder, DataFileStreamOpensUtf8PathsAndSharesTheFileWithOtherHandles)
{
    const auto data = folder.getChildFile (juce::String::fromUTF8 (u8"Ünïcødé 音.dat"));
    // The explicit length keeps the bytes after the embedded zero: 4 letters, the zero and 3 more
    // make 8.
    const std::string bytes ("NLFN\0\x01\x02\x03", 8);
    ASSERT_TRUE (data.replaceWithData (bytes.data(), bytes.size()));

    EXPECT_EQ (readWithFstream (data), std::vector<char> (bytes.begin(), bytes.end()));

    {
        // Another program has it open for reading and writing.
        OtherHandle other (data);
        ASSERT_TRUE (other.isOpen());
        // The other handle holds write access, so this open succeeds only if the stream shares
        // writing as well.
        EXPECT_EQ (readWithFstream (data), std::vector<char> (bytes.begin(), bytes.end()));
    }

    {
        // While the stream has it open, others may still open it to read and to write.
        fenSerial::fstream stream;
        stream.open (data.getFullPathName().toStdString(), std::ios_base::in | std::ios_base::binary);
        ASSERT_TRUE (stream.good());
        // Each temporary handle closes at the end of its statement, so read and write access are
        // tried separately against the stream's sharing.
        EXPECT_TRUE (OtherHandle (data, GENERIC_READ).isOpen());
        EXPECT_TRUE (OtherHandle (data, GENERIC_WRITE).isOpen());
        stream.close();
    }

    fenSerial::fstream missing;
    missing.open (folder.getChildFile ("none.dat").getFullPathName().toStdString(),
                  std::ios_base::in | std::ios_base::binary);
    EXPECT_FALSE (missing.good());
    fenSerial::fstream directory;
    // A folder exists but isn't a data file, so opening it must fail just as a missing file does.
    directory.open (folder.getFullPathName().toStdString(), std::ios_base::in | std::ios_base::binary);
    EXPECT_FALSE (directory.good());
}

TEST_F (UnicodeFolder, NativeFilesReadsSharedFilesAndRefusesFoldersAndLargeFiles)
{
    const auto text = folder.getChildFile (juce::String::fromUTF8 (u8"préférences 音.xml"));
    ASSERT_TRUE (text.replaceWithText ("<Preferences/>"));

    {
        OtherHandle other (text);
        ASSERT_TRUE (other.isOpen());
        const auto bytes = reverb::readRegularFile (text, 1024);
        ASSERT_TRUE (bytes.has_value());
        EXPECT_EQ (std::string (bytes->data()), "<Preferences/>");
        // The text has 14 characters and the buffer holds one more, a terminating zero, which the
        // std::string construction above relies on.
        EXPECT_EQ (bytes->size(), 15u);
    }

    // The limit counts the file's own bytes: 13 is one short of its 14, so the file is refused
    // outright, not cut off.
    EXPECT_FALSE (reverb::readRegularFile (text, 13).has_value());
    EXPECT_FALSE (reverb::readRegularFile (folder, 1024).has_value());
    EXPECT_FALSE (reverb::readRegularFile (folder.getChildFile ("none.xml"), 1024).has_value());
    EXPECT_FALSE (reverb::readRegularFile (juce::File(), 1024).has_value());

    EXPECT_TRUE (reverb::pathExists (text.getFullPathName().toStdString()));
    EXPECT_TRUE (reverb::pathExists (folder.getFullPathName().toStdString()));
    EXPECT_FALSE (reverb::pathExists (folder.getChildFile ("none.xml").getFullPathName().toStdString()));
    EXPECT_FALSE (reverb::pathExists (""));
}

TEST_F (UnicodeFolder, PreferencesRoundTripBelowAFolderNameBeyondAscii)
{
    // The per-user folder of a user whose name is not ASCII, with the path's "/" as the services form it.
    const auto path = folder.getFullPathName().toStdString() + "/OstraneNello/preferences.xml";
    ASSERT_TRUE (folder.getChildFile ("OstraneNello").createDirectory());
    fenvox::reverb::PreferenceHandler preferences (path);
    // Constructing the handler must not create the file; only write does.
    EXPECT_FALSE (preferences.exists());

    // The values read back below show the argument order: selected tab, panel visibility, scale
    // factor. 1.5 is exact in binary, so comparing it with EXPECT_EQ is sound.
    preferences.write (1, false, 1.5f);
    EXPECT_TRUE (preferences.exists());
    EXPECT_EQ (preferences.readSelectedEQTab(), 1);
    EXPECT_FALSE (preferences.readIsEqPanelVisible());
    EXPECT_EQ (preferences.readScaleFactor(), 1.5f);
}

TEST (WindowsCpuFlags, AgreeWithTheCompilersOwnDetection)
{
    // Fills in the CPU data that the __builtin_cpu_supports and __builtin_cpu_is calls below read.
    __builtin_cpu_init();
    EXPECT_EQ (kdsp::cpuHasUsableAvx, __builtin_cpu_supports ("avx") != 0);
    // Any vendor that is neither AMD nor Intel is expected as cpuVendorOther.
    const int expectedVendor = __builtin_cpu_is ("amd")     ? kdsp::cpuVendorAmd
                               : __builtin_cpu_is ("intel") ? kdsp::cpuVendorIntel
                                                            : kdsp::cpuVendorOther;
    EXPECT_EQ (kdsp::cpuVendorCode, expectedVendor);
}

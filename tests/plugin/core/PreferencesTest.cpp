/*
 * Checks how the three interface preferences (EQ tab, panel visibility and scale) travel between a
 * property set in memory and an XML file. A change to a property reaches a PreferenceSynchronizer,
 * which calls a handler's write, and the tests then compare the file's bytes; the other way round
 * they plant a file and look at what is loaded. Each fixture works in its own scratch folder. The
 * delayed fixture puts a counting handler in front of the real one and a delay that is fired by
 * hand, so that a test decides when a waiting scale is due and can tell how many writes were made.
 */
#include "plugin/composition/Factory.h"
#include "plugin/core/services/NativeFiles.h"
#include "plugin/core/services/PersistentPropertySet.h"
#include "plugin/core/services/PreferenceHandler.h"
#include "plugin/core/services/PreferenceSynchronizer.h"
#include "plugin/core/services/XmlTreeFile.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>

namespace
{
using namespace fenvox::reverb;
using nello::test::ScratchFolder;

// The expected file, down to its CRLF line ends, blank line and two-space indent; comparisons are
// by byte, so white space counts. The values go in unescaped and unchecked, which lets other tests
// plant texts such as "nan" as a scale.
juce::String preferencesText (const char* tab, const char* visible, const char* scale)
{
    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Preferences>\r\n  <selectedEQTab Value=\"")
           + tab + "\"/>\r\n  <isEqPanelVisible Value=\"" + visible + "\"/>\r\n  <scaleFactor Value=\"" + scale
           + "\"/>\r\n</Preferences>\r\n";
}

// A file that cannot be read gives an empty block, so a comparison with expected text fails
// instead of stopping the test.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

juce::MemoryBlock bytesOf (const juce::String& text)
{
    // The byte count leaves out the terminating null, which the file does not contain either.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

class PreferencesTest : public ::testing::Test
{
protected:
    // Two folders below the scratch folder, so that a write also has to deal with missing parents.
    juce::File file() const { return scratch.child ("Fennick/OstraneNello/preferences.xml"); }
    PreferenceHandler handler() const { return PreferenceHandler (file().getFullPathName().toStdString()); }

    // Counts every child and subtracts those left when hidden ones are ignored. A folder holding
    // preferences.xml and a forgotten ".tmp" gives 2 - 1 = 1; a clean or missing folder gives 0.
    int hiddenFilesBesideTheTarget() const
    {
        const auto folder = file().getParentDirectory();
        return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories)
               - folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles);
    }

    ScratchFolder scratch;
    Factory factory;
};

TEST_F (PreferencesTest, WritesTheFrameworksXmlByteForByte)
{
    struct Case
    {
        int tab;
        bool visible;
        float scale;
        const char *tabText, *visibleText, *scaleText;
    };
    // One handler serves all three rounds, so each write replaces the file from the round before,
    // and the reads must return the new values rather than ones remembered from earlier.
    auto preferences = handler();
    // The scales are exact in binary, so the values read back can be compared with plain equality.
    // A whole number keeps its decimal: 1.0 is written as "1.0", not "1".
    for (auto c : { Case { 2, true, 1.0f, "2", "1", "1.0" }, Case { 0, false, 0.5f, "0", "0", "0.5" },
                    Case { 1, true, 1.75f, "1", "1", "1.75" } })
    {
        preferences.write (c.tab, c.visible, c.scale);
        EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText (c.tabText, c.visibleText, c.scaleText))) << c.scaleText;
        EXPECT_EQ (preferences.readSelectedEQTab(), c.tab);
        EXPECT_EQ (preferences.readIsEqPanelVisible(), c.visible);
        EXPECT_EQ (preferences.readScaleFactor(), c.scale);
    }
    EXPECT_EQ (hiddenFilesBesideTheTarget(), 0);
}

TEST_F (PreferencesTest, FirstUseCreatesTheFoldersAndWritesTheDefaults)
{
    core::PersistentPropertySet properties (factory);
    auto preferences = handler();
    // If a file were there already, the synchronizer would load it instead of writing the
    // defaults, and the checks below would prove nothing.
    ASSERT_FALSE (preferences.exists());

    auto synchronizer = factory.createPreferenceSynchronizer (properties, preferences);

    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("2", "1", "1.0")));
    // The file stores the tab counted from zero, so "2" is EQTab::third.
    EXPECT_EQ (properties.getSelectedEQTab().get(), EQTab::third);
    EXPECT_TRUE (properties.getIsEqPanelVisible().get());
    EXPECT_EQ (properties.getScaleFactor().get(), 1.0f);
}

struct ReadCase
{
    const char* name;
    juce::String content;
    int tab;
    bool visible;
    float scale;
};

// A missing or odd entry costs just its own value, but a document that is refused as a whole reads
// as zero for all three. The cases therefore put valid entries next to the broken part: a zero
// there shows that the document was refused.
TEST_F (PreferencesTest, ReadsEachEntryOnItsOwnAndFallsBackToZeroForAnythingElse)
{
    // A hundred levels, properly closed. The case that uses it has a valid tab of 1 before the
    // nesting and still expects 0, so it is the depth that gets the document refused.
    const juce::String deep = juce::String::repeatedString ("<a>", 100) + juce::String::repeatedString ("</a>", 100);
    // Twenty thousand open elements, enough to threaten the stack of a parser that recurses once
    // per level.
    const juce::String deeper = juce::String::repeatedString ("<a>", 20000);
    // Valid text followed by as many spaces as the cap allows bytes, so the file exceeds the cap
    // by the length of the text. Without the cap it would read as 1, true and 1.5.
    const juce::String padded = preferencesText ("1", "1", "1.5")
                                + juce::String::repeatedString (" ", static_cast<int> (xmlTreeFile::maximumFileSize));

    // Numbers are read leniently: " 7x" gives 7, and 4294967298, which is 2^32 + 2, wraps to 2.
    // For visibility a non-zero number, "yes" or "TRUE" counts as true. A scale must fit a float:
    // 1e999 overflows even a double and 1e300 fits a double only, and both read as 0. The quoted
    // "/>" is a value and not the end of its element, so the scale after it is still found.
    const ReadCase cases[] = {
        { "written", preferencesText ("1", "0", "1.25"), 1, false, 1.25f },
        { "other root",
          "<Other><scaleFactor Value=\"1.5\"/><selectedEQTab Value=\"1\"/><isEqPanelVisible Value=\"1\"/></Other>", 1,
          true, 1.5f },
        { "no scale", "<Preferences><selectedEQTab Value=\"2\"/><isEqPanelVisible Value=\"1\"/></Preferences>", 2, true,
          0.0f },
        { "no values", "<Preferences><selectedEQTab/><isEqPanelVisible/><scaleFactor/></Preferences>", 0, false, 0.0f },
        { "var texts",
          "<P><selectedEQTab Value=\" 7x\"/><isEqPanelVisible Value=\"yes\"/><scaleFactor Value=\"2.5e0\"/></P>", 7,
          true, 2.5f },
        { "extremes",
          "<P><selectedEQTab Value=\"-2147483648\"/><isEqPanelVisible Value=\"-2147483648\"/><scaleFactor Value=\"1e999\"/></P>",
          INT_MIN, true, 0.0f },
        { "wrapping",
          "<P><selectedEQTab Value=\"4294967298\"/><isEqPanelVisible Value=\"TRUE\"/><scaleFactor Value=\"nan\"/></P>",
          2, true, 0.0f },
        { "too large for float", "<P><scaleFactor Value=\"1e300\"/></P>", 0, false, 0.0f },
        { "text inside", "<P>words<selectedEQTab Value=\"1\"/>more</P>", 1, false, 0.0f },
        { "not xml", "scaleFactor=1.5", 0, false, 0.0f },
        { "truncated", "<Preferences><selectedEQTab Value=\"1\"/><isEqPanel", 0, false, 0.0f },
        { "empty", "", 0, false, 0.0f },
        { "document type", "<!DOCTYPE P [<!ENTITY e \"1\">]><P><selectedEQTab Value=\"&e;\"/></P>", 0, false, 0.0f },
        { "deep", "<P><selectedEQTab Value=\"1\"/>" + deep + "</P>", 0, false, 0.0f },
        { "deeper than the stack", deeper, 0, false, 0.0f },
        { "instruction inside the root", "<P><?x?>b<selectedEQTab Value=\"1\"/></P>", 0, false, 0.0f },
        { "instruction in the prolog", "<?xml version=\"1.0\"?><P><selectedEQTab Value=\"1\"/></P>", 1, false, 0.0f },
        { "quoted markup", "<P><selectedEQTab Value=\"/>\"/><scaleFactor Value=\"0.5\"/></P>", 0, false, 0.5f },
        { "larger than the cap", padded, 0, false, 0.0f },
    };

    auto preferences = handler();
    for (const auto& c : cases)
    {
        ScratchFolder::write (file(), c.content);
        // Existence says nothing about content: even the empty and malformed files count as
        // present.
        EXPECT_TRUE (preferences.exists()) << c.name;
        EXPECT_EQ (preferences.readSelectedEQTab(), c.tab) << c.name;
        EXPECT_EQ (preferences.readIsEqPanelVisible(), c.visible) << c.name;
        EXPECT_EQ (preferences.readScaleFactor(), c.scale) << c.name;
    }

    // Raw bytes that end inside a UTF-8 sequence, and bytes that are no UTF-8 at all.
    for (const char* raw : { "<P><scaleFactor Value=\"0.5\"/></P>\xf0", "<P><scaleFactor Value=\"0.5\xff\xfe\"/></P>" })
    {
        // Written as raw bytes because a juce::String is meant to hold valid text and could not
        // carry these sequences faithfully.
        file().replaceWithData (raw, std::char_traits<char>::length (raw));
        EXPECT_EQ (preferences.readSelectedEQTab(), 0) << raw;
        // The result is left unchecked on purpose; what matters is that the read returns at all.
        preferences.readScaleFactor();
    }
}

TEST_F (PreferencesTest, SomethingOtherThanAFileExistsAndReadsAsZero)
{
    auto preferences = handler();
    // Creating a child turns preferences.xml itself into a folder, and one that is not empty, so
    // it cannot simply be replaced by a file.
    file().getChildFile ("inside").create();
    EXPECT_TRUE (preferences.exists());
    EXPECT_EQ (preferences.readSelectedEQTab(), 0);

    // The folder stays and nothing is left beside it.
    preferences.write (1, true, 1.0f);
    EXPECT_TRUE (file().isDirectory());
    EXPECT_EQ (hiddenFilesBesideTheTarget(), 0);

    // The path has to be free, since mkfifo fails when something exists there.
    file().deleteRecursively();
    // Opening a FIFO for reading normally blocks until a writer appears. None comes here, so a
    // plain open would hang the test at the read below.
    ASSERT_EQ (::mkfifo (file().getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_TRUE (preferences.exists());
    EXPECT_EQ (preferences.readIsEqPanelVisible(), false);
}

TEST_F (PreferencesTest, FailedWriteLeavesNoFile)
{
    // An ordinary file takes the place of the outer folder, so the folders cannot be created.
    // write() returns nothing, so the failure shows only in the missing file.
    ScratchFolder::write (scratch.child ("Fennick"), "a file where the folder should be");
    auto preferences = handler();
    preferences.write (1, true, 1.0f);
    EXPECT_FALSE (preferences.exists());

    PreferenceHandler nowhere ("");
    EXPECT_FALSE (nowhere.exists());
    nowhere.write (1, true, 1.0f);
    EXPECT_EQ (nowhere.readSelectedEQTab(), 0);
}

TEST_F (PreferencesTest, LoadsAnExistingFileWithoutRewritingIt)
{
    const juce::String stored = "<Other><selectedEQTab Value=\"0\"/><isEqPanelVisible Value=\"0\"/></Other>";
    ScratchFolder::write (file(), stored);
    core::PersistentPropertySet properties (factory);
    auto preferences = handler();

    // No scale is stored, so 0 is read and raised to 0.5 in memory. Loading must not write that
    // correction back, which the byte comparison below confirms.
    core::PreferenceSynchronizer synchronizer (properties, preferences);

    EXPECT_EQ (properties.getSelectedEQTab().get(), EQTab::first);
    EXPECT_FALSE (properties.getIsEqPanelVisible().get());
    EXPECT_EQ (properties.getScaleFactor().get(), 0.5f) << "a missing scale reads as 0, held to the smallest";
    EXPECT_EQ (bytesOf (file()), bytesOf (stored));
    EXPECT_EQ (preferences.getParseCount(), 1) << "three reads of an unchanged file parse it once";
}

TEST_F (PreferencesTest, EveryChangeRewritesAllThreeCurrentValues)
{
    // Declared outside the inner block so that it outlives the synchronizer, which has to
    // unregister from it when destroyed.
    core::PersistentPropertySet properties (factory);
    auto preferences = handler();
    {
        // Built without a delay, so even a scale change reaches the file at once.
        core::PreferenceSynchronizer synchronizer (properties, preferences);

        properties.getIsEqPanelVisible().set (false);
        EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("2", "0", "1.0")));
        properties.getSelectedEQTab().set (EQTab::second);
        EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("1", "0", "1.0")));
        properties.getScaleFactor().set (1.5f);
        EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("1", "0", "1.5")));
    }

    // Unregistered with the synchronizer gone.
    properties.getScaleFactor().set (0.75f);
    // The set to 0.75 leaves 1.5 in the file. A listener still registered at that point would be
    // called on a destroyed object.
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("1", "0", "1.5")));
}

TEST_F (PreferencesTest, TwoInstancesShareTheFileAndTheLastWriterWins)
{
    auto preferences = handler();
    core::PersistentPropertySet firstSet (factory);
    core::PreferenceSynchronizer first (firstSet, preferences);
    firstSet.getScaleFactor().set (1.25f);

    core::PersistentPropertySet secondSet (factory);
    // The second set picks up 1.25 because its synchronizer loads the file when constructed.
    core::PreferenceSynchronizer second (secondSet, preferences);
    EXPECT_EQ (secondSet.getScaleFactor().get(), 1.25f);

    secondSet.getSelectedEQTab().set (EQTab::first);
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("0", "1", "1.25")));
    // The first set does not follow the file, so it still holds tab 2 and writes all three of its
    // own values: the second set's tab 0 is lost, while the scale of 1.25 is the same in both.
    firstSet.getIsEqPanelVisible().set (false);
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("2", "0", "1.25")));
}

/** A delay the test runs by hand, and a handler that counts the writes that reach the file. */
struct ManualDelay final : core::IDelayedAction
{
    explicit ManualDelay (std::function<void()> a) : action (std::move (a)) {}
    // Starts no timer. A repeated start adds to the count and nothing else, and the action runs
    // when the test calls it.
    void start() override { ++starts; }
    std::function<void()> action;
    int starts = 0;
};

class CountingHandler final : public core::IPreferenceHandler
{
public:
    // Keeps a reference, so the wrapped handler must outlive this one.
    explicit CountingHandler (core::IPreferenceHandler& inner_) : inner (inner_) {}
    bool exists() const override { return inner.exists(); }
    bool isReadable() const override { return inner.isReadable(); }
    int readSelectedEQTab() const override { return inner.readSelectedEQTab(); }
    bool readIsEqPanelVisible() const override { return inner.readIsEqPanelVisible(); }
    float readScaleFactor() const override { return inner.readScaleFactor(); }
    void write (int tab, bool visible, float scale) override
    {
        // Counted before the call is passed on, so a write that the inner handler cannot carry out
        // is counted too.
        ++writes;
        inner.write (tab, visible, scale);
    }
    int writes = 0;

private:
    core::IPreferenceHandler& inner;
};

class DelayedPreferencesTest : public PreferencesTest
{
protected:
    // Hands the synchronizer a function that makes its delay and remembers the made object in the
    // fixture. The synchronizer owns the delay, so the remembered pointer is dead once the
    // synchronizer is destroyed, and with two synchronizers it refers to the delay made last.
    std::unique_ptr<core::PreferenceSynchronizer> synchronize (core::IPersistentPropertySet& properties)
    {
        return std::make_unique<core::PreferenceSynchronizer> (properties, counting, [this] (std::function<void()> a) {
            auto made = std::make_unique<ManualDelay> (std::move (a));
            delay = made.get();
            return made;
        });
    }

    // Must come before counting, which refers to it. The scratch folder that handler() needs
    // belongs to the base class and so exists already.
    PreferenceHandler preferences = handler();
    CountingHandler counting { preferences };
    ManualDelay* delay = nullptr;
};

TEST_F (DelayedPreferencesTest, ScaleStepsAreWrittenOnceTheyRestAndOnlyWhenTheFileDiffers)
{
    core::PersistentPropertySet properties (factory);
    auto synchronizer = synchronize (properties);
    ASSERT_EQ (counting.writes, 1) << "the first use writes the defaults";
    auto& scale = properties.getScaleFactor();

    // A drag or a host's resize: thousands of steps, each starting the delay again.
    for (int step = 0; step < 2300; ++step)
        scale.set (0.5f + static_cast<float> (step % 150) / 100.0f);
    // The loop's scales run from 0.5 to 1.99 and neighbouring steps differ, so each step is a
    // change. Its 2300 starts and this one make 2301, while the file has still been written just
    // once.
    scale.set (1.5f);
    EXPECT_EQ (counting.writes, 1);
    EXPECT_EQ (delay->starts, 2301);
    // Stands in for the delay running out: the last scale, 1.5, is written and the steps before it
    // are not.
    delay->action();
    EXPECT_EQ (counting.writes, 2);
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("2", "1", "1.5")));
    delay->action();
    EXPECT_EQ (counting.writes, 2) << "nothing was waiting";

    // A value the file holds already is not written again, however it was set.
    scale.set (1.25f);
    // Back to what the file holds, so the delay finds nothing to write. The tab set below is
    // likewise the stored one, and the count stays at 2.
    scale.set (1.5f);
    delay->action();
    properties.getSelectedEQTab().set (EQTab::third);
    EXPECT_EQ (counting.writes, 2);

    // The tab, the flush and the end of the synchronizer write a waiting scale at once.
    scale.set (0.75f);
    // The waiting 0.75 goes out with the tab in a single write, the third.
    properties.getSelectedEQTab().set (EQTab::first);
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("0", "1", "0.75")));
    scale.set (1.0f);
    synchronizer->flush();
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("0", "1", "1.0")));
    scale.set (2.0f);
    // Destruction writes the waiting 2.0. The delay goes with the synchronizer, so delay must not
    // be used from here on.
    synchronizer.reset();
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("0", "1", "2.0")));
    // Two writes from before, then one each for the tab, the flush and the destruction.
    EXPECT_EQ (counting.writes, 5);
}

TEST_F (DelayedPreferencesTest, OpeningReadsTheScaleAnotherInstanceStoredAndWritesNothing)
{
    core::PersistentPropertySet first (factory), second (factory);
    auto a = synchronize (first);
    auto b = synchronize (second);
    first.getScaleFactor().set (1.5f);
    // Flushing by name is needed because the fixture's delay pointer holds just one of the two
    // delays.
    a->flush();
    const auto writes = counting.writes;

    b->reloadScaleFactor();
    EXPECT_EQ (second.getScaleFactor().get(), 1.5f);
    // The editor's first resize sets the scale it opened at once more.
    second.getScaleFactor().set (1.5f);
    // Destruction would write a scale that is waiting and differs from the file. Setting 1.5 again
    // gives it no such scale, so the count must stay put.
    b.reset();
    EXPECT_EQ (counting.writes, writes);
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("2", "1", "1.5")));

    // This instance's own change still waiting is newer than the file: it is written, not reloaded.
    first.getScaleFactor().set (0.75f);
    // The file holds 1.5 and 0.75 is waiting, so reloading writes 0.75 out. Reading first would
    // throw away the user's latest change.
    a->reloadScaleFactor();
    EXPECT_EQ (first.getScaleFactor().get(), 0.75f);
    EXPECT_EQ (bytesOf (file()), bytesOf (preferencesText ("2", "1", "0.75")));
}

TEST_F (DelayedPreferencesTest, AStoredScaleIsHeldToTheUiScalesWhereItIsRead)
{
    struct Case
    {
        const char* name;
        juce::String text;
        float loaded;
    };
    // Loaded scales are held between 0.5 and 2.0 but not rounded to a step, so 1.09375 stays as it
    // is. Size alone does not decide the end: 3.4e38 still fits a float and is lowered to 2.0,
    // whereas 1e300 does not fit, reads as 0 and is raised to 0.5.
    const Case cases[] = {
        { "a step", "1.25", 1.25f },
        { "between steps", "1.09375", 1.09375f },
        { "2.2e8", "2.2e8", 2.0f },
        { "1e30", "1e30", 2.0f },
        { "the largest float", "3.4e38", 2.0f },
        { "sixty thousand nines", juce::String::repeatedString ("9", 60000), 2.0f },
        { "beyond float (reads as 0)", "1e300", 0.5f },
        { "infinity", "inf", 0.5f },
        { "minus infinity", "-inf", 0.5f },
        { "not a number", "nan", 0.5f },
        { "negative", "-3", 0.5f },
        { "zero", "0", 0.5f },
        { "below the smallest", "0.001", 0.5f },
        { "above the largest", "7", 2.0f },
        { "words", "big", 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder::write (file(), preferencesText ("1", "1", c.text.toRawUTF8()));
        core::PersistentPropertySet properties (factory);
        auto synchronizer = synchronize (properties);
        EXPECT_EQ (properties.getScaleFactor().get(), c.loaded);
        // Moves the scale away from the loaded value, so that the reload has something to change;
        // no case loads 1.0.
        properties.getScaleFactor().set (1.0f);
        // Leaves nothing waiting. With a change still pending, the reload would write it instead
        // of reading the file.
        delay->action();
        // The delayed write has just replaced the case's text with 1.0, so it is planted again.
        ScratchFolder::write (file(), preferencesText ("1", "1", c.text.toRawUTF8()));
        synchronizer->reloadScaleFactor();
        EXPECT_EQ (properties.getScaleFactor().get(), c.loaded) << "and again as an editor opens";
    }
}

TEST_F (DelayedPreferencesTest, AFileThatCannotBeReadIsKeptAndTheDefaultsAreUsed)
{
    const auto padded = preferencesText ("1", "0", "1.5")
                        + juce::String::repeatedString (" ", static_cast<int> (xmlTreeFile::maximumFileSize));
    struct Case
    {
        const char* name;
        std::function<bool()> make; // false: this process can read it after all (run as root)
    };
    const Case cases[] = {
        { "no permission to read",
          [&] {
              ScratchFolder::write (file(), preferencesText ("1", "0", "1.5"));
              file().setReadOnly (true);
              ::chmod (file().getFullPathName().toRawUTF8(), 0);
              // Root can read the file despite its mode. The function then returns false and the
              // case is skipped, since it would test nothing.
              return ::access (file().getFullPathName().toRawUTF8(), R_OK) != 0;
          } },
        { "larger than any preferences file",
          [&] {
              ScratchFolder::write (file(), padded);
              return true;
          } },
        { "a FIFO",
          [&] {
              // mkfifo does not create missing parents, and the loop has just deleted the folder.
              file().getParentDirectory().createDirectory();
              return ::mkfifo (file().getFullPathName().toRawUTF8(), 0600) == 0;
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Removes the whole folder, so that leftovers from one case cannot count against the next.
        file().getParentDirectory().deleteRecursively();
        if (! c.make())
            continue;
        const auto before = stampOf (file().getFullPathName().toStdString());
        ASSERT_TRUE (before.has_value());
        {
            // The inner block ends the synchronizer before the second stamp is taken, so a write
            // made during its destruction would be noticed too.
            core::PersistentPropertySet properties (factory);
            auto synchronizer = synchronize (properties);
            EXPECT_EQ (properties.getSelectedEQTab().get(), EQTab::third);
            EXPECT_TRUE (properties.getIsEqPanelVisible().get());
            EXPECT_EQ (properties.getScaleFactor().get(), 1.0f);

            properties.getScaleFactor().set (0.5f);
            delay->action();
            // A panel change is normally written at once and the scale after its delay, so both
            // routes to the file are tried while it is unreadable.
            properties.getIsEqPanelVisible().set (false);
            synchronizer->reloadScaleFactor();
            EXPECT_EQ (properties.getScaleFactor().get(), 0.5f) << "the scale in memory is kept";
        }
        // Goes straight to the handler, because the refusal to replace such a file has to hold
        // there as well and not just in the synchronizer.
        preferences.write (0, false, 0.75f);
        const auto after = stampOf (file().getFullPathName().toStdString());
        ASSERT_TRUE (after.has_value());
        // A new inode would mean that another file had been moved into place; a new size, that
        // this one had been written over.
        EXPECT_EQ (after->inode, before->inode);
        EXPECT_EQ (after->size, before->size);
        EXPECT_EQ (hiddenFilesBesideTheTarget(), 0);
        ::chmod (file().getFullPathName().toRawUTF8(), 0600);
    }
}

TEST (PreferenceHandler, TheModuleWideHandlerIsBuiltOnce)
{
    // This handler points at the real preferences path and not into a scratch folder, so the test
    // looks at its address and path and writes nothing.
    auto& handler = PreferenceHandler::getInstance();
    EXPECT_EQ (&handler, &PreferenceHandler::getInstance());
    EXPECT_EQ (&handler, PreferenceHandler::share().get());
    // Only the end of the path is compared, as the folders before it depend on the user and
    // machine.
    EXPECT_TRUE (juce::String (handler.getPath()).endsWith ("/Fennick/OstraneNello/preferences.xml"))
        << handler.getPath();
}
} // namespace

/*
 * Follows the usage-data decision between an XML settings file, the choice value built on it and
 * that value's listeners. The fixture gives each of its tests a new scratch folder, in which the
 * settings file is missing until the test or the value writes it. Tests either change the file
 * directly and read it through the value, or set the value and compare the file's text. A parse
 * counter shows when an earlier answer is reused. Polling is fired by hand through a fake pinger,
 * so these tests need no message loop. The last test leaves the fixture aside and looks at the
 * shared settings instance.
 */
#include "plugin/composition/Factory.h"
#include "plugin/core/services/Setting.h"
#include "plugin/core/services/SettingFile.h"
#include "plugin/core/services/SettingSynchronizer.h"
#include "plugin/core/values/IPinger.h"
#include "plugin/core/values/UsageDataShareDecisionChoiceValue.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace fenvox::reverb;
using core::UsageDataShareDecision;
using nello::test::ScratchFolder;

// The exact text a write must produce, CRLF line ends and final line break included, so a
// comparison pins the format as well as the flag. "1" means share and "0" means doNotShare.
juce::String settingsText (const char* value)
{
    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Settings>\r\n  <EnableAnalytics Value=\"")
           + value + "\"/>\r\n</Settings>\r\n";
}

juce::String contentOf (const juce::File& file)
{
    return file.loadFileAsString();
}

// Keeps every notification in order, repeats included, so a test can tell a missing call from a
// doubled one.
struct DecisionLog : core::IChoiceValue<UsageDataShareDecision>::Listener
{
    void onValueChanged (UsageDataShareDecision d) override { heard.push_back (d); }
    std::vector<UsageDataShareDecision> heard;
};

/** A pinger the test fires by hand. */
struct ManualPinger : core::IPinger
{
    // The listener slot belongs to the test and must outlive the pinger. Once the pinger has been
    // moved into the synchronizer, this slot is the test's only way to fire it.
    explicit ManualPinger (core::IPinger::Listener*& registered) : listener (registered) {}
    void addListener (Listener* l) override { listener = l; }
    // Clears the slot only for the listener it holds, so a null slot after registration proves
    // that this very listener was removed.
    void removeListener (Listener* l) override
    {
        if (listener == l)
            listener = nullptr;
    }
    core::IPinger::Listener*& listener;
};

/** The settings pair over a file of the test's choosing. */
struct TestSetting : core::ISetting
{
    explicit TestSetting (const juce::File& file)
        : settingFile (file.getFullPathName().toStdString()), decision (settingFile)
    {
    }
    core::ISettingFile& getSettingFile() override { return settingFile; }
    core::IChoiceValue<UsageDataShareDecision>& getUsageDataShareDecision() override { return decision; }

    // Must stay declared before decision, which is constructed from it; members are initialised in
    // declaration order.
    SettingFile settingFile;
    core::UsageDataShareDecisionChoiceValue decision;
};

class SettingsTest : public ::testing::Test
{
protected:
    // Lies two folders deep in the scratch folder, so the first write through the value has to
    // create both parents.
    juce::File file() const { return scratch.child ("Fennick/OstraneNello/settings.xml"); }

    // Must come before setting, whose initialiser calls file() and so reads scratch. Destruction
    // runs in reverse, so the folder is deleted after the settings object is gone.
    ScratchFolder scratch;
    TestSetting setting { file() };
};

TEST_F (SettingsTest, ReadsTheDecisionFromTheEnableAnalyticsElement)
{
    struct Case
    {
        const char* name;
        juce::String content;
        bool hasValue, flag;
        UsageDataShareDecision decision;
    };
    // The root element's name does not matter, but without a Value attribute the decision stays
    // undecided. A Value that is not a number, such as "no", reads as false and so counts as
    // doNotShare, not as undecided.
    const Case cases[] = {
        { "share", settingsText ("1"), true, true, UsageDataShareDecision::share },
        { "do not share", settingsText ("0"), true, false, UsageDataShareDecision::doNotShare },
        { "other root", "<Other><EnableAnalytics Value=\"1\"/></Other>", true, true, UsageDataShareDecision::share },
        { "no value", "<Settings><EnableAnalytics/></Settings>", false, false, UsageDataShareDecision::undecided },
        { "no element", "<Settings><Other Value=\"1\"/></Settings>", false, false, UsageDataShareDecision::undecided },
        { "not xml", "EnableAnalytics=1", false, false, UsageDataShareDecision::undecided },
        { "empty", "", false, false, UsageDataShareDecision::undecided },
        { "text value", "<Settings><EnableAnalytics Value=\"no\"/></Settings>", true, false,
          UsageDataShareDecision::doNotShare },
    };

    // One setting object reads all rows, so an answer kept from the row before has to give way to
    // the new content.
    for (const auto& c : cases)
    {
        ScratchFolder::write (file(), c.content);
        EXPECT_EQ (setting.settingFile.hasValue(), c.hasValue) << c.name;
        EXPECT_EQ (setting.settingFile.read(), c.flag) << c.name;
        EXPECT_EQ (setting.decision.get(), c.decision) << c.name;
    }

    // A folder at the settings path must read like a missing file.
    file().deleteFile();
    file().createDirectory();
    EXPECT_FALSE (setting.settingFile.hasValue());
    EXPECT_EQ (setting.decision.get(), UsageDataShareDecision::undecided);
}

TEST_F (SettingsTest, TheFileIsParsedAgainOnlyWhenItsTimeSizeOrIdentityChanged)
{
    const auto path = file().getFullPathName().toStdString();
    const auto stampOf = [&] {
        struct stat info
        {
        };
        ::stat (path.c_str(), &info);
        return info;
    };
    // Rewrites the existing file, so its inode stays the same, unlike ScratchFolder::write, where
    // replaceWithText moves a new file into place. The stream closes when the lambda returns, so
    // its last write is done before keepTimeOf puts the time back.
    const auto rewriteInPlace = [&] (const char* text) {
        juce::FileOutputStream out (file());
        out.setPosition (0);
        out.truncate();
        out.writeText (text, false, false, nullptr);
    };
    // Restores access and modification time to the nanosecond. The inode's change time still
    // moves, and the first case below shows that such a move alone does not cause a parse.
    const auto keepTimeOf = [&] (const struct stat& before) {
        const timespec times[2] = { before.st_atim, before.st_mtim };
        ::utimensat (AT_FDCWD, path.c_str(), times, 0);
    };

    ScratchFolder::write (file(), settingsText ("1"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (setting.decision.get(), UsageDataShareDecision::share);
    EXPECT_EQ (setting.settingFile.getParseCount(), 1) << "ten polls of an unchanged file parse it once";

    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool parsedAgain;
        UsageDataShareDecision decision;
    };
    // The order matters, since each case starts from the file and the cached answer that the one
    // before left behind.
    const Case cases[] = {
        { "same size, time kept",
          [&] {
              const auto before = stampOf();
              // "0" replaces "1" at the same length, so with the time restored the change goes
              // unnoticed and the old answer, share, is still expected.
              rewriteInPlace (settingsText ("0").toRawUTF8());
              keepTimeOf (before);
          },
          false, UsageDataShareDecision::share },
        { "time moved",
          [&] {
              const auto before = stampOf();
              auto later = before;
              // Only the time changes here. The file already holds the "0" written unseen by the
              // case before, so doNotShare can only come from a new parse.
              later.st_mtim.tv_sec += 5;
              keepTimeOf (later);
          },
          true, UsageDataShareDecision::doNotShare },
        { "size changed, time kept",
          [&] {
              const auto before = stampOf();
              // The added space makes the file one byte longer while inode and time stay, which
              // leaves size as the only sign. The next case writes a text of this same length, so
              // there size cannot give the change away.
              rewriteInPlace ((settingsText ("1") + " ").toRawUTF8());
              keepTimeOf (before);
          },
          true, UsageDataShareDecision::share },
        { "replaced by another file", [&] { ScratchFolder::write (file(), settingsText ("0") + " "); }, true,
          UsageDataShareDecision::doNotShare },
        { "removed", [&] { file().deleteFile(); }, false, UsageDataShareDecision::undecided },
        { "written again", [&] { ScratchFolder::write (file(), settingsText ("1")); }, true,
          UsageDataShareDecision::share },
    };
    for (const auto& c : cases)
    {
        const auto before = setting.settingFile.getParseCount();
        c.change();
        EXPECT_EQ (setting.decision.get(), c.decision) << c.what;
        // The second read must be answered without another parse, because the count may rise by
        // one at most for both reads together.
        EXPECT_EQ (setting.decision.get(), c.decision) << c.what;
        EXPECT_EQ (setting.settingFile.getParseCount() - before, c.parsedAgain ? 1 : 0) << c.what;
    }
}

TEST_F (SettingsTest, DecidingWritesTheFileAndNotifies)
{
    DecisionLog log, other;
    setting.decision.addListener (&log);
    setting.decision.addListener (&other);
    // A second registration must not double the calls: log is expected to hear each decision once,
    // just like other.
    setting.decision.addListener (&log);

    setting.decision.set (UsageDataShareDecision::share);
    EXPECT_EQ (contentOf (file()), settingsText ("1"));
    EXPECT_EQ (setting.decision.get(), UsageDataShareDecision::share);

    setting.decision.set (UsageDataShareDecision::doNotShare);
    EXPECT_EQ (contentOf (file()), settingsText ("0"));

    setting.decision.set (UsageDataShareDecision::undecided);
    EXPECT_EQ (contentOf (file()), settingsText ("0")) << "undecided writes nothing";

    setting.decision.set (static_cast<UsageDataShareDecision> (5));
    EXPECT_EQ (contentOf (file()), settingsText ("0")) << "not a decision";

    // Setting undecided is announced although it leaves the file alone, whereas the out-of-range 5
    // is neither written nor announced.
    const std::vector<UsageDataShareDecision> expected { UsageDataShareDecision::share,
                                                         UsageDataShareDecision::doNotShare,
                                                         UsageDataShareDecision::undecided };
    EXPECT_EQ (log.heard, expected);
    EXPECT_EQ (other.heard, expected);
    EXPECT_EQ (setting.decision.getCount(), 3u);
}

TEST_F (SettingsTest, AFailedWriteDoesNotNotify)
{
    DecisionLog log;
    setting.decision.addListener (&log);
    // Creating a child turns the settings path itself into a folder, so no file can be written
    // there.
    file().getChildFile ("inside").create();

    EXPECT_FALSE (setting.settingFile.write (true));
    setting.decision.set (UsageDataShareDecision::share);
    EXPECT_TRUE (log.heard.empty());
    EXPECT_TRUE (file().isDirectory());

    SettingFile nowhere ("");
    EXPECT_FALSE (nowhere.write (true));
    EXPECT_FALSE (nowhere.hasValue());
}

TEST_F (SettingsTest, PollMarksUndecidedWithoutCreatingTheFile)
{
    DecisionLog log;
    setting.decision.addListener (&log);
    // Declared outside the block so that it can still be read after the synchronizer and its
    // pinger are destroyed.
    core::IPinger::Listener* registered = nullptr;
    {
        Factory factory;
        auto synchronizer = factory.createSettingSynchronizer (std::make_unique<ManualPinger> (registered), setting);
        ASSERT_NE (registered, nullptr);

        // With no file present each ping sets undecided again, so two pings give two
        // notifications, yet neither the file nor its folder may appear.
        registered->onPing();
        registered->onPing();
        EXPECT_EQ (log.heard, std::vector<UsageDataShareDecision> (2, UsageDataShareDecision::undecided));
        EXPECT_FALSE (file().exists());
        EXPECT_FALSE (file().getParentDirectory().exists());

        ScratchFolder::write (file(), settingsText ("1"));
        registered->onPing();
        EXPECT_EQ (log.heard.size(), 2u) << "a decision in the file leaves the value alone";
        EXPECT_EQ (setting.decision.get(), UsageDataShareDecision::share);
    }
    EXPECT_EQ (registered, nullptr) << "the synchronizer unregisters";

    EXPECT_THROW (core::SettingSynchronizer (nullptr, setting), std::invalid_argument);
}

TEST (Setting, TheModuleWideSettingsAreBuiltOnceFromTheFactory)
{
    Factory factory;
    auto& setting = core::getSettingInstance (factory);
    Factory another;
    // The second factory has no effect: once the instance exists, the same object is returned.
    EXPECT_EQ (&setting, &core::getSettingInstance (another));

    auto* file = dynamic_cast<SettingFile*> (&setting.getSettingFile());
    ASSERT_NE (file, nullptr);
    // Only the end of the path is compared, as the folder in front of it is not fixed by the test.
    EXPECT_TRUE (juce::String (file->getPath()).endsWith ("/Fennick/OstraneNello/settings.xml")) << file->getPath();
    EXPECT_NE (dynamic_cast<core::UsageDataShareDecisionChoiceValue*> (&setting.getUsageDataShareDecision()), nullptr);
}
} // namespace

// The plug-in's editor as a DAW shows it through JUCE's VST3 hosting: in a window of its own, at the
// size the editor asks for, resized by the host within the editor's rules, closed and opened again.
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/EditorWindow.h"
#include "tools/offline-host/PrivateDisplay.h"

#if ! defined(_WIN32)
#include <sys/stat.h>
#endif

namespace nello::e2e
{
namespace
{
    using fenvox::offlinehost::EditorWindow;
    using fenvox::offlinehost::PluginHost;

    class HostEditor : public InstalledPlugin
    {
    protected:
        HostEditor() { fenvox::offlinehost::ensureDisplay(); }

        static juce::Rectangle<int> size (int width, int height) { return { width, height }; }

#if ! defined(_WIN32)
        /** The module's preferences file, in the per-user folder of these tests. */
        static juce::File preferencesFile()
        {
            return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
                .getChildFile ("Fennick/OstraneNello/preferences.xml");
        }

        struct Stamp
        {
            ino_t inode = 0;
            long nanoseconds = 0;
        };

        /** The file's number and time: a write replaces the file, which changes its number. */
        static Stamp preferencesStamp()
        {
            struct stat status
            {
            };
            EXPECT_EQ (::stat (preferencesFile().getFullPathName().toRawUTF8(), &status), 0);
            return { status.st_ino, status.st_mtim.tv_nsec };
        }

        static juce::String storedScaleText()
        {
            const auto xml = juce::parseXML (preferencesFile());
            const auto* entry = xml != nullptr ? xml->getChildByName ("scaleFactor") : nullptr;
            return entry != nullptr ? entry->getStringAttribute ("Value") : juce::String ("(none)");
        }
#endif

        /** A few blocks of a quiet sine: the instance still runs and its output is finite. */
        static void expectStillProcesses (PluginHost& host)
        {
            juce::AudioBuffer<float> buffer (2, block);
            for (int round = 0; round < 4; ++round)
            {
                for (int i = 0; i < block; ++i)
                    buffer.setSample (0, i, 0.1f * std::sin (0.05f * (float) i));
                buffer.copyFrom (1, 0, buffer, 0, 0, block);
                host.processBlock (buffer);
            }
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < block; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
        }
    };
} // namespace

TEST_F (HostEditor, OpensAtItsPageSizeAndTakesAHostResizeByItsOwnRules)
{
    const auto host = load();
    host->prepare (rate, block, 2);
    {
        EditorWindow window (host->getInstance());
        EXPECT_EQ (window.getBounds().toString(), size (640, 456).toString());

        // The editor keeps the page's aspect ratio, holds the size within 50 % ... 200 % of the
        // page (320 x 228 ... 1280 x 912), and snaps to the page times width / 640, which may move
        // the size the host's request led to by a pixel.
        struct Case
        {
            juce::Rectangle<int> asked, settled;
        };
        const Case cases[] {
            { size (960, 684), size (960, 684) },  { size (1000, 600), size (842, 600) },
            { size (600, 1000), size (600, 428) }, { size (3000, 3000), size (1280, 912) },
            { size (100, 100), size (320, 228) },  { size (1280, 912), size (1280, 912) },
            { size (960, 684), size (960, 684) },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("asked " + c.asked.toString());
            const auto settled = window.requestSize (c.asked.getWidth(), c.asked.getHeight());
            EXPECT_LE (std::abs (settled.getWidth() - c.settled.getWidth()), 1) << settled.toString();
            EXPECT_LE (std::abs (settled.getHeight() - c.settled.getHeight()), 1) << settled.toString();
            EXPECT_LE (std::abs (settled.getHeight() - settled.getWidth() * 456.0 / 640.0), 1.0)
                << "the page's aspect ratio, " << settled.toString();
        }
    }

    {
        // The size chosen last is the editor's stored scale, so the editor opens at it again.
        EditorWindow window (host->getInstance());
        EXPECT_EQ (window.getBounds().toString(), size (960, 684).toString());
        EXPECT_EQ (window.requestSize (640, 456).toString(), size (640, 456).toString());
    }
    expectStillProcesses (*host);
}

// The preferences file is found through XDG_CONFIG_HOME here; the Windows build keeps it in the
// application-data folder, whose rules windows_layer_tests checks.
#if ! defined(_WIN32)
// The UI size is one for all instances: the user sets it in one, every other opens at it, and
// opening an editor only reads it.
TEST_F (HostEditor, AnotherInstancesEditorOpensAtTheUiSizeTheUserChoseAndStoresNothing)
{
    const auto first = load();
    const auto second = load();
    {
        EditorWindow window (first->getInstance());
        EXPECT_EQ (window.requestSize (960, 684).toString(), size (960, 684).toString());
    }
    ASSERT_EQ (storedScaleText(), "1.5") << "written as the editor closed";
    const auto written = preferencesStamp();

    {
        EditorWindow window (second->getInstance());
        EXPECT_EQ (window.getBounds().toString(), size (960, 684).toString());
        PluginHost::dispatchMessagesUntil ([] { return false; }, 400); // longer than the write's delay
    }
    {
        EditorWindow window (first->getInstance());
        EXPECT_EQ (window.getBounds().toString(), size (960, 684).toString());
    }
    const auto now = preferencesStamp();
    EXPECT_EQ (now.inode, written.inode) << "the file was not written again";
    EXPECT_EQ (now.nanoseconds, written.nanoseconds);
    EXPECT_EQ (storedScaleText(), "1.5");

    EditorWindow window (second->getInstance());
    window.requestSize (640, 456);
}

// A drag of the host's window edge sends a size after another; the file is written once the size
// has rested, not once a step.
TEST_F (HostEditor, AHostsStreamOfSizesIsStoredOnceItRests)
{
    const auto host = load();
    EditorWindow window (host->getInstance());
    window.requestSize (640, 456);
    PluginHost::dispatchMessagesUntil ([] { return storedScaleText() == "1.0"; }, 5000);
    ASSERT_EQ (storedScaleText(), "1.0");
    const auto before = preferencesStamp();
    int rewrites = 0;
    auto last = before;
    constexpr int steps = 2300;
    for (int step = 0; step < steps; ++step)
    {
        const auto width = 640 + (step * 7) % 600;
        window.resizeNow (width, width * 456 / 640);
        const auto now = preferencesStamp();
        rewrites += now.inode != last.inode ? 1 : 0;
        last = now;
    }
    window.resizeNow (960, 684);
    EXPECT_EQ (window.waitForSettledSize().toString(), size (960, 684).toString());
    PluginHost::dispatchMessagesUntil ([&] { return storedScaleText() == "1.5"; }, 5000);
    rewrites += preferencesStamp().inode != last.inode ? 1 : 0;

    // Written once the sizes rested, and, were the machine slow enough for a pause of the delay's
    // length inside the stream, a few times more: never once a step.
    RecordProperty ("rewrites", rewrites);
    EXPECT_GE (rewrites, 1);
    EXPECT_LE (rewrites, 5) << "of " << steps << " sizes";
    EXPECT_EQ (storedScaleText(), "1.5");
    window.requestSize (640, 456);
}
#endif

TEST_F (HostEditor, OpensAndClosesAgainAndAgainWhileAudioRuns)
{
    const auto host = load();
    host->prepare (rate, block, 2);
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE (round);
        {
            EditorWindow window (host->getInstance());
            EXPECT_EQ (window.getBounds().toString(), size (640, 456).toString());
            expectStillProcesses (*host);
            PluginHost::dispatchMessagesUntil ([] { return false; }, 40);
        }
        EXPECT_EQ (host->getInstance().getActiveEditor(), nullptr);
        expectStillProcesses (*host);
    }
}
} // namespace nello::e2e

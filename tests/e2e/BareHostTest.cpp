// The built .vst3 under a host that drives the VST3 interfaces itself, in the orders real hosts
// use: automation inside the audio callback while the view is open, the instance destroyed before
// its view, an exit with the instance still loaded, the view closed in the middle of a drag. Each
// runs in a process of its own (nello-bare-host), which a crash or a sanitizer's report ends with
// a failing status.
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/PrivateDisplay.h"

namespace nello::e2e
{
namespace
{
    class BareHost : public InstalledPlugin
    {
    protected:
        BareHost() { fenvox::offlinehost::ensureDisplay(); }

        struct Outcome
        {
            int status;
            juce::String output;
        };

        static Outcome run (const char* scenario)
        {
            juce::ChildProcess host;
            const juce::StringArray command { NELLO_BARE_HOST_FILE, scenario, bundle().getFullPathName() };
            if (! host.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
                return { -1, "nello-bare-host did not start" };
            auto output = host.readAllProcessOutput();
            if (! host.waitForProcessToFinish (120000))
            {
                host.kill();
                return { -1, output + "\n(killed after two minutes)" };
            }
            return { static_cast<int> (host.getExitCode()), output };
        }
    };
} // namespace

#if defined(NELLO_BARE_HOST_FILE)
TEST_F (BareHost, AutomationInTheAudioCallbackWhileTheViewIsOpenStaysOffTheAudioThread)
{
    // The audio thread is the host's first thread after the view attached, so it can inherit the
    // id of the plug-in's message thread that attaching ended.
    const auto outcome = run ("automate-with-the-view-open");
    EXPECT_EQ (outcome.status, 0) << outcome.output;
    EXPECT_TRUE (outcome.output.contains ("blocks ")) << outcome.output;
}

TEST_F (BareHost, TheInstanceDestroyedBeforeItsViewLeavesAViewThatTouchesNothingOfIt)
{
    const auto outcome = run ("destroy-the-instance-with-the-view-open");
    EXPECT_EQ (outcome.status, 0) << outcome.output;
    EXPECT_TRUE (outcome.output.contains ("ran on")) << outcome.output;
}

TEST_F (BareHost, AnExitWithTheInstanceLoadedKeepsWhatThePluginsTimersUse)
{
    const auto outcome = run ("exit-with-the-instance-loaded");
    EXPECT_EQ (outcome.status, 0) << outcome.output;
    EXPECT_TRUE (outcome.output.contains ("exiting")) << outcome.output;
}

TEST_F (BareHost, ClosingTheViewInADragEndsBothGestures)
{
    const auto outcome = run ("close-the-view-in-a-drag");
    EXPECT_EQ (outcome.status, 0) << outcome.output;
    EXPECT_TRUE (outcome.output.contains ("closed: dry_wet b")) << outcome.output;
    EXPECT_TRUE (outcome.output.contains ("e, early_late b")) << outcome.output;
    EXPECT_TRUE (outcome.output.contains ("open 0")) << outcome.output;
}
#endif
} // namespace nello::e2e

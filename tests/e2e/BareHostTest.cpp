// The built .vst3 under a host that drives the VST3 interfaces itself, in the orders real hosts
// use: automation inside the audio callback while the view is open, the instance destroyed before
// its view, an exit with the instance still loaded, the view closed in the middle of a drag. Each
// runs in a process of its own (nello-bare-host), which a crash or a sanitizer's report ends with
// a failing status.
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/PrivateDisplay.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#if defined(NELLO_BARE_HOST_FILE)
namespace nello::e2e
{
namespace
{
    struct Scenario
    {
        const char* test;
        const char* scenario;
        // What the host prints when it saw what it should.
        std::vector<const char*> reports;
        // Reports of the thread sanitizer that are the framework's own, not the plug-in's.
        const char* frameworkRaces = nullptr;
    };

    // With an instance still loaded nothing stops the framework's timer thread, nor the plug-in's
    // message thread that runs the timers, so after the exit handlers have destroyed the timers'
    // static lock both go on using it.
    const char* const timerLockAtExit = "race:juce_Timer.cpp\nmutex:juce_Timer.cpp\n";

    const Scenario scenarios[] = {
        // The audio thread is the host's first thread after the view attached, so it can inherit the
        // id of the plug-in's message thread that attaching ended.
        { "AutomationInTheAudioCallbackWhileTheViewIsOpenStaysOffTheAudioThread",
          "automate-with-the-view-open",
          { "blocks " } },
        { "TheInstanceDestroyedBeforeItsViewLeavesAViewThatTouchesNothingOfIt",
          "destroy-the-instance-with-the-view-open",
          { "ran on" } },
        { "AnExitWithTheInstanceLoadedKeepsWhatThePluginsTimersUse",
          "exit-with-the-instance-loaded",
          { "exiting" },
          timerLockAtExit },
        { "ClosingTheViewInADragEndsBothGestures",
          "close-the-view-in-a-drag",
          { "in the drag: dry_wet b", "closed: dry_wet b", "e, early_late b", "e, open 0" } },
    };

    // What the test runner shows for a case.
    [[maybe_unused]] void PrintTo (const Scenario& scenario, std::ostream* out)
    {
        *out << scenario.scenario;
    }

    class BareHost : public InstalledPlugin, public ::testing::WithParamInterface<Scenario>
    {
    protected:
        BareHost() { fenvox::offlinehost::ensureDisplay(); }
    };
} // namespace

TEST_P (BareHost, SeesWhatItShould)
{
    // The host inherits this process's environment: the data folders, the display and, for the
    // thread sanitizer, the framework's reports to leave out.
    juce::TemporaryFile suppressions;
    const char* const options = std::getenv ("TSAN_OPTIONS");
    const std::string before = options != nullptr ? options : "";
    if (GetParam().frameworkRaces != nullptr)
    {
        ASSERT_TRUE (suppressions.getFile().replaceWithText (GetParam().frameworkRaces));
        const auto with = before + " suppressions=" + suppressions.getFile().getFullPathName().toStdString();
        ::setenv ("TSAN_OPTIONS", with.c_str(), 1);
    }
    juce::ChildProcess host;
    const juce::StringArray command { NELLO_BARE_HOST_FILE, GetParam().scenario, bundle().getFullPathName() };
    const bool started = host.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    ::setenv ("TSAN_OPTIONS", before.c_str(), 1);
    ASSERT_TRUE (started);
    const auto output = host.readAllProcessOutput();
    if (! host.waitForProcessToFinish (120000))
    {
        host.kill();
        FAIL() << output << "\n(killed after two minutes)";
    }
    EXPECT_EQ (host.getExitCode(), 0u) << output;
    for (const auto* report : GetParam().reports)
        EXPECT_TRUE (output.contains (report)) << "no \"" << report << "\" in:\n" << output;
}

INSTANTIATE_TEST_SUITE_P (Orders, BareHost, ::testing::ValuesIn (scenarios), [] (const auto& testCase) {
    return std::string (testCase.param.test);
});
} // namespace nello::e2e
#endif

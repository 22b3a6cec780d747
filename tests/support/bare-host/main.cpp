// nello-bare-host <scenario> <.vst3 bundle>: one way a host uses and leaves a plug-in instance,
// run in a process of its own so that the host may end as real hosts do, with the instance still
// loaded. Exit status 0 when the host saw what it should; a crash or a sanitizer's report ends
// the process otherwise. The display comes from DISPLAY, the plug-in's folders from the
// environment the caller set up.
#include "tests/support/bare-host/BareHost.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace
{
using namespace nello::barehost;

// Where the pad's triangle has room, on the page at scale 1 (the pad is at 161, 52, 316 x 282).
constexpr double padX = 319.0, padY = 212.0;

struct Host
{
    explicit Host (const std::string& bundle) : module (bundle), instance (module, application, handler)
    {
        instance.start (48000.0, 512);
        instance.process ({});
    }

    HostApplication application;
    ComponentHandler handler;
    RunLoop loop;
    Module module;
    Instance instance;
};

/** The host's audio thread, started when asked: block after block, each with the changes given. */
class AudioThread
{
public:
    AudioThread (Instance& instance,
                 std::function<std::vector<std::pair<Steinberg::Vst::ParamID, double>> (int)> changes)
        : thread ([this, &instance, changes = std::move (changes)] {
              for (int block = 0; ! stop.load(); ++block)
              {
                  instance.process (changes (block));
                  blocks.fetch_add (1);
                  std::this_thread::sleep_for (std::chrono::milliseconds (2));
              }
          })
    {
    }
    ~AudioThread()
    {
        stop.store (true);
        thread.join();
    }
    std::atomic<int> blocks { 0 };

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};

// The host automates the pad's two parameters and the reverb choice in every block while the view
// is open. The audio thread is the first thread the host starts after the view attached, when the
// plug-in's own message thread has just ended, so it may well carry that thread's id.
int automateWithTheViewOpen (const std::string& bundle)
{
    Host host (bundle);
    const auto dryWet = host.instance.parameterId ("Dry / Wet");
    const auto earlyLate = host.instance.parameterId ("Early / Late");
    const auto reverb = host.instance.parameterId ("Reverb");
    ViewWindow view (host.instance.controller(), host.loop);
    {
        AudioThread audio (host.instance, [=] (int block) {
            const auto at = [block] (int period) { return static_cast<double> (block % period) / period; };
            return std::vector<std::pair<Steinberg::Vst::ParamID, double>> { { dryWet, at (7) },
                                                                             { earlyLate, at (11) },
                                                                             { reverb, (block / 50 % 2 + 1) / 199.0 } };
        });
        for (int turn = 0; turn < 150 || audio.blocks.load() < 300; ++turn)
            view.run (10);
        std::printf ("blocks %d\n", audio.blocks.load());
    }
    view.run (50);
    view.close();
    host.instance.destroy();
    host.module.leave();
    return 0;
}

// The host destroys the instance while its view is open and goes on running its loop, so the
// view's timers fire; then it exits with the view still there. (Removing the view now would reach
// the format wrapper, which keeps only a reference to the destroyed processor.)
int destroyTheInstanceWithTheViewOpen (const std::string& bundle)
{
    Host host (bundle);
    ViewWindow view (host.instance.controller(), host.loop);
    view.run (200);
    host.instance.destroy();
    view.run (500);
    std::printf ("ran on\n");
    std::fflush (stdout);
    std::_Exit (0);
}

// The host exits with the instance still loaded and no view attached, so the plug-in's own message
// thread runs its timers meanwhile, and one of the host's exit handlers takes its time.
int exitWithTheInstanceLoaded (const std::string& bundle)
{
    std::atexit ([] { std::this_thread::sleep_for (std::chrono::milliseconds (500)); });
    static Host* host = new Host (bundle);
    for (int i = 0; i < 20; ++i)
    {
        host->instance.process ({});
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    std::printf ("exiting\n");
    return 0;
}

// The host closes the view while the user drags on the pad: no mouse-up ever comes.
int closeTheViewInADrag (const std::string& bundle)
{
    Host host (bundle);
    const auto dryWet = host.instance.parameterId ("Dry / Wet");
    const auto earlyLate = host.instance.parameterId ("Early / Late");
    {
        ViewWindow view (host.instance.controller(), host.loop);
        view.run (300);
        view.mouse (MotionNotify, padX, padY, false);
        view.mouse (ButtonPress, padX, padY, true);
        for (int step = 1; step <= 5; ++step)
        {
            view.run (30);
            view.mouse (MotionNotify, padX + 4.0 * step, padY - 3.0 * step, true);
        }
        for (int turn = 0; turn < 100 && host.handler.openGestures() < 2; ++turn)
            view.run (10);
        std::printf ("in the drag: dry_wet %s, early_late %s\n", host.handler.gestures (dryWet).c_str(),
                     host.handler.gestures (earlyLate).c_str());
        view.close();
        view.run (100);
    }
    std::printf ("closed: dry_wet %s, early_late %s, open %d\n", host.handler.gestures (dryWet).c_str(),
                 host.handler.gestures (earlyLate).c_str(), host.handler.openGestures());
    const bool dragged = host.handler.gestures (dryWet).find ('b') != std::string::npos
                         && host.handler.gestures (earlyLate).find ('b') != std::string::npos;
    const bool ended = host.handler.openGestures() == 0;
    host.instance.destroy();
    host.module.leave();
    return dragged && ended ? 0 : 3;
}
} // namespace

int main (int argc, char** argv)
{
    const std::map<std::string, int (*) (const std::string&)> scenarios {
        { "automate-with-the-view-open", automateWithTheViewOpen },
        { "destroy-the-instance-with-the-view-open", destroyTheInstanceWithTheViewOpen },
        { "exit-with-the-instance-loaded", exitWithTheInstanceLoaded },
        { "close-the-view-in-a-drag", closeTheViewInADrag },
    };
    const auto scenario = argc == 3 ? scenarios.find (argv[1]) : scenarios.end();
    if (scenario == scenarios.end())
    {
        std::fprintf (stderr, "usage: nello-bare-host <scenario> <bundle.vst3>; scenarios:\n");
        for (const auto& [name, run] : scenarios)
            std::fprintf (stderr, "  %s\n", name.c_str());
        return 2;
    }
    try
    {
        return scenario->second (argv[2]);
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "%s\n", e.what());
        return 1;
    }
}

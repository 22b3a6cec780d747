#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <X11/Xlib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A VST3 host with nothing between it and the module: it drives the factory, component, audio
// processor, edit controller and view interfaces itself, in whatever order a test chooses, shows
// the view in an X window of its own and runs the view's file descriptors and timers from its own
// loop on the thread that calls run. For tests of the orders real hosts use that JUCE's hosting
// keeps to itself. Linux only; every failing step throws std::runtime_error.
namespace nello::barehost
{
using namespace Steinberg;

/** A host-side object that lives as long as its owner: reference counts are ignored. */
template <typename... Interfaces>
class HostObject : public Interfaces...
{
public:
    tresult PLUGIN_API queryInterface (const TUID wanted, void** object) override
    {
        return (find<Interfaces> (wanted, object) || ...) ? kResultOk : kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    template <typename Interface>
    bool find (const TUID wanted, void** object)
    {
        if (! FUnknownPrivate::iidEqual (wanted, Interface::iid) && ! FUnknownPrivate::iidEqual (wanted, FUnknown::iid))
            return false;
        *object = static_cast<Interface*> (this);
        return true;
    }
};

/** The host's loop: the file descriptors and timers a view registers, served by run. */
class RunLoop final : public HostObject<Linux::IRunLoop>
{
public:
    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override;
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override;
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override;
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override;

    /** Serves what is registered for about the given time, also drains the host's own display. */
    void run (int milliseconds, Display* ownDisplay = nullptr);
    bool hasHandlers() const { return ! handlers.empty(); }

private:
    struct Timer
    {
        Linux::ITimerHandler* handler;
        std::uint64_t interval, due;
    };
    std::vector<std::pair<Linux::IEventHandler*, int>> handlers;
    std::vector<Timer> timers;
};

/** What the edit controller tells the host, by parameter id, in order: 'b' begin, 'c' change,
    'e' end. Called on the thread the plug-in calls from. */
class ComponentHandler final : public HostObject<Vst::IComponentHandler>
{
public:
    tresult PLUGIN_API beginEdit (Vst::ParamID id) override;
    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override;
    tresult PLUGIN_API endEdit (Vst::ParamID id) override;
    tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }

    /** The edits of one parameter with repeated letters folded: "bce" for one gesture. */
    std::string gestures (Vst::ParamID id) const;
    /** Gestures begun and not ended, over every parameter. */
    int openGestures() const;

private:
    void add (Vst::ParamID id, char kind);
    mutable std::mutex mutex;
    std::map<Vst::ParamID, std::string> edits;
};

class HostApplication final : public HostObject<Vst::IHostApplication>
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override;
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kResultFalse;
    }
};

/** Parameter changes for one process call: one point per parameter, at the block's start. */
class ParameterChanges final : public HostObject<Vst::IParameterChanges>
{
public:
    void set (std::vector<std::pair<Vst::ParamID, double>> changes);

    int32 PLUGIN_API getParameterCount() override { return static_cast<int32> (count); }
    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override;
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }

private:
    class Queue final : public HostObject<Vst::IParamValueQueue>
    {
    public:
        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return 1; }
        tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& point) override;
        tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

        Vst::ParamID id = 0;
        double value = 0.0;
    };
    Queue queues[8];
    std::size_t count = 0;
};

/** The loaded module: entered once, left only when asked. Like most hosts, and JUCE's hosting,
    it never unloads the library, so what the module keeps for the process's life (the FFT
    library's plans, say) stays reachable to the leak checker. */
class Module
{
public:
    explicit Module (const std::string& bundleOrLibrary);
    /** Releases the factory and leaves the module. */
    void leave();
    IPluginFactory& factory() { return *pluginFactory; }

private:
    void* library = nullptr;
    IPluginFactory* pluginFactory = nullptr;
};

/** One instance: its component, audio processor and edit controller, connected. */
class Instance
{
public:
    Instance (Module& module, HostApplication& host, ComponentHandler& handler);
    /** Destroys the instance unless that was done already. */
    ~Instance();
    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;

    /** The parameter id whose title is the given one. */
    Vst::ParamID parameterId (const std::string& title);
    /** Sets up for stereo at the rate and block size, and starts processing. */
    void start (double rate, int blockSize);
    /** One block of a quiet sine, with the parameter changes given. */
    void process (const std::vector<std::pair<Vst::ParamID, double>>& changes);
    /** Stops processing, terminates and releases component and controller, as a host that
        destroys the instance. Views made from the controller keep their own references. */
    void destroy();

    Vst::IEditController& controller() { return *editController; }

private:
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* audio = nullptr;
    Vst::IEditController* editController = nullptr;
    int blockSize = 0;
    std::vector<float> channels[4];
    ParameterChanges changes;
    bool processing = false;
};

/** The view in an X window of the host's, with the host's run loop as the frame's. */
class ViewWindow final : public HostObject<IPlugFrame, Linux::IRunLoop>
{
public:
    ViewWindow (Vst::IEditController& controller, RunLoop& loop);
    ~ViewWindow();

    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* size) override;
    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* h, Linux::FileDescriptor fd) override
    {
        return loop.registerEventHandler (h, fd);
    }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* h) override
    {
        return loop.unregisterEventHandler (h);
    }
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* h, Linux::TimerInterval ms) override
    {
        return loop.registerTimer (h, ms);
    }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* h) override { return loop.unregisterTimer (h); }

    /** Runs the host's loop for about the given time. */
    void run (int milliseconds) { loop.run (milliseconds, display); }
    /** The view's width over the page's 640 pixels. */
    double scale();
    /** A mouse event on the view's own window at a point of the page (640 x 456 at scale 1),
        as the X server would deliver it: type ButtonPress, MotionNotify or ButtonRelease. */
    void mouse (int type, double pageX, double pageY, bool buttonDown);
    /** Tells the view it is removed and lets go of it, as a host that closes the window. */
    void close();

private:
    Window viewWindow();

    RunLoop& loop;
    Display* display = nullptr;
    Window window = 0;
    IPlugView* view = nullptr;
};
} // namespace nello::barehost

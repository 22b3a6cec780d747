/*
 * Loads a VST3 module and drives one plug-in instance and its view directly through the SDK
 * interfaces. Module supplies the factory, Instance creates and connects component and controller
 * from it, and ViewWindow embeds the controller's view in an X window. The view reaches RunLoop
 * through its frame, and registered descriptors and timers are served only while run is executing.
 * ComponentHandler records the edits the controller reports, while ParameterChanges carries edits
 * the other way, into a process call. Teardown mirrors setup: processing stops before
 * deactivation, and the two connection points are disconnected before either side is terminated.
 */
#include "tests/support/bare-host/BareHost.h"

#include <pluginterfaces/vst/ivstmessage.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <dlfcn.h>
#include <poll.h>

namespace nello::barehost
{
namespace
{
    // The steady clock never goes backwards, so timer deadlines survive a change of the system
    // time.
    std::uint64_t nowMs()
    {
        using namespace std::chrono;
        return static_cast<std::uint64_t> (
            duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count());
    }

    void check (bool ok, const std::string& what)
    {
        if (! ok)
            throw std::runtime_error ("bare host: " + what);
    }

    // Each code unit of 128 or more becomes one '?', so only plain ASCII titles come through
    // unchanged.
    std::string toUtf8 (const Vst::TChar* text)
    {
        std::string out;
        for (; *text != 0; ++text)
            out += static_cast<char> (*text < 128 ? *text : '?');
        return out;
    }

    // A successful queryInterface hands over a reference, so the caller must release a result that
    // is not null. A null object gives null.
    template <typename Interface>
    Interface* query (FUnknown* object)
    {
        void* found = nullptr;
        if (object == nullptr || object->queryInterface (Interface::iid, &found) != kResultOk)
            return nullptr;
        return static_cast<Interface*> (found);
    }
} // namespace

//==================================================================================================
tresult PLUGIN_API RunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    handlers.emplace_back (handler, fd);
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    // Drops every descriptor the handler was registered for, not just one.
    handlers.erase (std::remove_if (handlers.begin(), handlers.end(),
                                    [handler] (auto& h) { return h.first == handler; }),
                    handlers.end());
    return kResultOk;
}

tresult PLUGIN_API RunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // The interval is kept at 1 ms or more, since a timer repeating at 0 would be due again on
    // every pass and poll would never wait.
    timers.push_back ({ handler, std::max<std::uint64_t> (1, milliseconds), nowMs() + milliseconds });
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (auto& t) { return t.handler == handler; }),
                  timers.end());
    return kResultOk;
}

void RunLoop::run (int milliseconds, Display* ownDisplay)
{
    // A negative time counts as 0: the display is drained once and run returns without serving any
    // handler or timer.
    const auto end = nowMs() + static_cast<std::uint64_t> (std::max (0, milliseconds));
    for (;;)
    {
        // The events themselves are of no interest; reading them keeps Xlib's queue from growing.
        while (ownDisplay != nullptr && XPending (ownDisplay) > 0)
        {
            XEvent ignored;
            XNextEvent (ownDisplay, &ignored);
        }
        const auto now = nowMs();
        if (now >= end)
            return;
        // Sleep until the end or the nearest timer, whichever is first. With 50 ms left and timers
        // due in 8 and 30 ms, wait becomes 8; an overdue timer makes it 0.
        auto wait = end - now;
        for (const auto& t : timers)
            wait = std::min (wait, t.due > now ? t.due - now : 0);

        // The list is rebuilt on each pass because handlers come and go. The wait is capped at 10
        // ms since the host's own display is not among the polled descriptors and is only looked
        // at between polls.
        std::vector<pollfd> fds;
        for (const auto& [handler, fd] : handlers)
            fds.push_back ({ fd, POLLIN, 0 });
        ::poll (fds.data(), fds.size(), static_cast<int> (std::min<std::uint64_t> (wait, 10)));

        // A handler may unregister others, or itself, while it runs: each is looked up afresh.
        for (const auto& polled : fds)
        {
            if ((polled.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            const auto found = std::find_if (handlers.begin(), handlers.end(),
                                             [&] (auto& h) { return h.second == polled.fd; });
            if (found != handlers.end())
                found->first->onFDIsSet (polled.fd);
        }
        // Goes by index and reads the size again each time, because onTimer may register or
        // unregister timers and so invalidate iterators.
        for (std::size_t i = 0; i < timers.size(); ++i)
        {
            if (timers[i].due > nowMs())
                continue;
            // Set before the call, as the entry may be gone once onTimer returns. Counting from
            // the present means missed ticks are not made up: a 20 ms timer due at 100 but served
            // at 130 is next due at 150.
            timers[i].due = nowMs() + timers[i].interval;
            timers[i].handler->onTimer();
        }
    }
}

//==================================================================================================
tresult PLUGIN_API ComponentHandler::beginEdit (Vst::ParamID id)
{
    add (id, 'b');
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit (Vst::ParamID id, Vst::ParamValue)
{
    add (id, 'c');
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit (Vst::ParamID id)
{
    add (id, 'e');
    return kResultOk;
}

void ComponentHandler::add (Vst::ParamID id, char kind)
{
    // The plug-in may report an edit on one thread while a test reads the record on another, so
    // each access to edits takes this lock.
    const std::lock_guard<std::mutex> lock (mutex);
    auto& sequence = edits[id];
    // Only a run of 'c' is folded: begin, three changes and end give "bce". A repeated 'b' or 'e'
    // is kept, because openGestures counts them.
    if (sequence.empty() || sequence.back() != kind || kind != 'c')
        sequence += kind;
}

std::string ComponentHandler::gestures (Vst::ParamID id) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    const auto found = edits.find (id);
    return found == edits.end() ? std::string() : found->second;
}

// The result is the number of begins less the number of ends: "bcebc" has two and one, which
// leaves 1 open.
int ComponentHandler::openGestures() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    int open = 0;
    for (const auto& [id, sequence] : edits)
        open += static_cast<int> (std::count (sequence.begin(), sequence.end(), 'b'))
                - static_cast<int> (std::count (sequence.begin(), sequence.end(), 'e'));
    return open;
}

tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    const char* const text = "NELLO bare host";
    // The loop runs up to and including the terminating zero, 16 units in all, well within the 128
    // of String128.
    for (std::size_t i = 0; i <= std::strlen (text); ++i)
        name[i] = static_cast<Vst::TChar> (text[i]);
    return kResultOk;
}

//==================================================================================================
void ParameterChanges::set (std::vector<std::pair<Vst::ParamID, double>> changes)
{
    // There are eight fixed queues; changes beyond the eighth are dropped. The queues are reused,
    // so a pointer from getParameterData shows new contents after the next set.
    count = std::min (changes.size(), std::size (queues));
    for (std::size_t i = 0; i < count; ++i)
    {
        queues[i].id = changes[i].first;
        queues[i].value = changes[i].second;
    }
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    return index >= 0 && static_cast<std::size_t> (index) < count ? &queues[index] : nullptr;
}

tresult PLUGIN_API ParameterChanges::Queue::getPoint (int32 index, int32& offset, Vst::ParamValue& point)
{
    // Each queue holds a single point, so index 0 is the only valid one, and it applies from the
    // block's first sample.
    if (index != 0)
        return kResultFalse;
    offset = 0;
    point = value;
    return kResultOk;
}

//==================================================================================================
Module::Module (const std::string& path)
{
    std::string file = path;
    // A bundle path is turned into that of the library inside it: "/x/Foo.vst3" becomes
    // "/x/Foo.vst3/Contents/x86_64-linux/Foo.so". Any other path is loaded as given.
    if (file.size() > 5 && file.compare (file.size() - 5, 5, ".vst3") == 0)
    {
        const auto name = file.substr (file.find_last_of ('/') + 1);
        file += "/Contents/x86_64-linux/" + name.substr (0, name.size() - 5) + ".so";
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call in the middle
    // of a test; RTLD_LOCAL keeps the module's symbols out of later lookups by other libraries.
    library = dlopen (file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw std::runtime_error ("bare host: cannot load " + file + ": " + dlerror());

    using Entry = bool (*) (void*);
    using GetFactory = IPluginFactory* (*) ();
    auto* entry = reinterpret_cast<Entry> (dlsym (library, "ModuleEntry"));
    auto* getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));
    check (entry != nullptr && getFactory != nullptr, "the module exports no VST3 entry");
    // The module must be entered, with its library handle, before the factory is asked for.
    check (entry (library), "ModuleEntry failed");
    pluginFactory = getFactory();
    check (pluginFactory != nullptr, "no factory");
}

// Call it once, after everything made from the factory is gone; factory() must not be used
// afterwards. The factory is released first, while the module is still entered. A module without
// ModuleExit is accepted.
void Module::leave()
{
    pluginFactory->release();
    using Exit = bool (*)();
    if (auto* exit = reinterpret_cast<Exit> (dlsym (library, "ModuleExit")))
        exit();
}

//==================================================================================================
Instance::Instance (Module& module, HostApplication& host, ComponentHandler& handler)
{
    auto& factory = module.factory();
    TUID componentClass {};
    bool found = false;
    // Takes the first class in the audio effect category, so further effects in the same module
    // are not reached.
    for (int32 i = 0; i < factory.countClasses() && ! found; ++i)
    {
        PClassInfo info;
        if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            std::memcpy (componentClass, info.cid, sizeof (TUID));
            found = true;
        }
    }
    check (found, "no audio effect class");
    check (factory.createInstance (componentClass, Vst::IComponent::iid, reinterpret_cast<void**> (&component))
               == kResultOk,
           "no component");
    check (component->initialize (&host) == kResultOk, "the component does not initialise");
    audio = query<Vst::IAudioProcessor> (component);
    check (audio != nullptr, "no audio processor");

    // The component names the class of its controller, which is then created as an object of its
    // own from the same factory.
    TUID controllerClass {};
    check (component->getControllerClassId (controllerClass) == kResultOk, "no controller class");
    check (factory.createInstance (controllerClass, Vst::IEditController::iid,
                                   reinterpret_cast<void**> (&editController))
               == kResultOk,
           "no edit controller");
    check (editController->initialize (&host) == kResultOk, "the controller does not initialise");

    auto* componentPoint = query<Vst::IConnectionPoint> (component);
    auto* controllerPoint = query<Vst::IConnectionPoint> (editController);
    check (componentPoint != nullptr && controllerPoint != nullptr, "no connection points");
    // Each side has to be told of the other, or messages would pass in one direction at most. The
    // references from query are only needed for these calls and are given back at once.
    componentPoint->connect (controllerPoint);
    controllerPoint->connect (componentPoint);
    componentPoint->release();
    controllerPoint->release();
    editController->setComponentHandler (&handler);
}

Instance::~Instance()
{
    // destroy sets component to null, which marks an instance that was already taken down by the
    // test.
    if (component != nullptr)
        destroy();
}

Vst::ParamID Instance::parameterId (const std::string& title)
{
    for (int32 i = 0; i < editController->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        if (editController->getParameterInfo (i, info) == kResultOk && toUtf8 (info.title) == title)
            return info.id;
    }
    throw std::runtime_error ("bare host: no parameter " + title);
}

void Instance::start (double rate, int block)
{
    blockSize = block;
    // Channels 0 and 1 are the inputs, 2 and 3 the outputs; process relies on them having
    // blockSize samples.
    for (auto& channel : channels)
        channel.assign (static_cast<std::size_t> (block), 0.0f);
    // The setup and the bus arrangement must be given while the component is inactive; activation
    // comes next and setProcessing last.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, block, rate };
    check (audio->setupProcessing (setup) == kResultOk, "setupProcessing failed");
    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
    audio->setBusArrangements (&stereo, 1, &stereo, 1);
    check (component->setActive (true) == kResultOk, "setActive failed");
    audio->setProcessing (true);
    processing = true;
}

void Instance::process (const std::vector<std::pair<Vst::ParamID, double>>& parameterChanges)
{
    // The counter is shared by all instances and runs on from block to block, so the sine has no
    // break at block edges. At 0.03 radians a sample one period is about 209 samples, roughly 229
    // Hz at 48 kHz. The remainder keeps the number small enough for a float to hold exactly.
    static std::uint64_t sample = 0;
    for (int i = 0; i < blockSize; ++i, ++sample)
    {
        const auto s = 0.1f * std::sin (0.03f * static_cast<float> (sample % 100000));
        channels[0][static_cast<std::size_t> (i)] = s;
        channels[1][static_cast<std::size_t> (i)] = s;
    }
    float* inputs[2] = { channels[0].data(), channels[1].data() };
    float* outputs[2] = { channels[2].data(), channels[3].data() };
    Vst::AudioBusBuffers in {}, out {};
    in.numChannels = 2;
    in.channelBuffers32 = inputs;
    out.numChannels = 2;
    out.channelBuffers32 = outputs;

    changes.set (parameterChanges);
    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = blockSize;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = &changes;
    check (audio->process (data) == kResultOk, "process failed");
}

void Instance::destroy()
{
    // The reverse of start: processing ends first, then the component is deactivated. An instance
    // that was never started skips both.
    if (processing)
    {
        audio->setProcessing (false);
        component->setActive (false);
        processing = false;
    }
    auto* componentPoint = query<Vst::IConnectionPoint> (component);
    auto* controllerPoint = query<Vst::IConnectionPoint> (editController);
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
    }
    if (componentPoint != nullptr)
        componentPoint->release();
    if (controllerPoint != nullptr)
        controllerPoint->release();
    // From here on the controller has no handler to call, so the handler need not outlive a view
    // that still holds the controller.
    editController->setComponentHandler (nullptr);
    audio->release();
    component->terminate();
    component->release();
    editController->terminate();
    editController->release();
    // The null pointers keep the destructor from doing this a second time; no other method may be
    // called after this.
    component = nullptr;
    audio = nullptr;
    editController = nullptr;
}

//==================================================================================================
ViewWindow::ViewWindow (Vst::IEditController& controller, RunLoop& runLoop) : loop (runLoop)
{
    display = XOpenDisplay (nullptr);
    check (display != nullptr, "no X display");
    view = controller.createView (Vst::ViewType::kEditor);
    check (view != nullptr, "no view");
    check (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) == kResultTrue, "no X11 view");
    // The frame is set before attached, because the view gets the run loop from it and may
    // register descriptors and timers while attaching.
    view->setFrame (this);

    ViewRect size {};
    view->getSize (&size);
    const auto screen = DefaultScreen (display);
    // X refuses a window with a side of 0, hence the lower limit of 1 pixel.
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0,
                                  static_cast<unsigned> (std::max (1, size.getWidth())),
                                  static_cast<unsigned> (std::max (1, size.getHeight())), 0,
                                  BlackPixel (display, screen), BlackPixel (display, screen));
    XMapWindow (display, window);
    // The view may use a connection of its own, so the server must know the parent window before
    // its id is handed over.
    XSync (display, False);
    check (view->attached (reinterpret_cast<void*> (window), kPlatformTypeX11EmbedWindowID) == kResultOk,
           "the view does not attach");
}

// Only the window and the connection are given up here; removing and releasing the view is the
// work of close.
ViewWindow::~ViewWindow()
{
    if (window != 0)
        XDestroyWindow (display, window);
    XCloseDisplay (display);
}

tresult PLUGIN_API ViewWindow::resizeView (IPlugView* resized, ViewRect* size)
{
    if (resized != view || size == nullptr)
        return kInvalidArgument;
    // The parent window grows or shrinks first, then onSize lets the view follow. A call for
    // another view, or without a size, changes nothing.
    XResizeWindow (display, window, static_cast<unsigned> (std::max (1, size->getWidth())),
                   static_cast<unsigned> (std::max (1, size->getHeight())));
    XSync (display, False);
    return view->onSize (size);
}

double ViewWindow::scale()
{
    ViewRect size {};
    view->getSize (&size);
    return size.getWidth() / 640.0;
}

// Takes the first child of the host's window, which exists once the view has attached. The list
// comes from Xlib and must be freed with XFree.
Window ViewWindow::viewWindow()
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree (display, window, &root, &parent, &children, &count);
    const Window found = count > 0 ? children[0] : 0;
    if (children != nullptr)
        XFree (children);
    check (found != 0, "the view has no window");
    return found;
}

void ViewWindow::mouse (int type, double pageX, double pageY, bool buttonDown)
{
    const auto target = viewWindow();
    const auto s = scale();
    XEvent event {};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = target;
    event.xbutton.root = DefaultRootWindow (display);
    // Page units become window pixels: at a width of 960 the scale is 1.5, so page point (100, 50)
    // lands on (150, 75).
    event.xbutton.x = static_cast<int> (std::lround (pageX * s));
    event.xbutton.y = static_cast<int> (std::lround (pageY * s));
    event.xbutton.x_root = event.xbutton.x;
    event.xbutton.y_root = event.xbutton.y;
    event.xbutton.same_screen = True;
    event.xbutton.time = CurrentTime;
    event.xbutton.button = Button1;
    // X reports the buttons as they were just before the event, so a press does not yet show
    // Button1 while its release still does.
    event.xbutton.state = buttonDown && type != ButtonPress ? Button1Mask : 0;
    if (type == MotionNotify)
    {
        // Button and motion events share the union's layout up to state. After that is_hint lies
        // where button was, and the 1 left there by Button1 would read as NotifyHint on this
        // little-endian platform.
        event.xmotion.state = buttonDown ? Button1Mask : 0;
        event.xmotion.is_hint = NotifyNormal;
    }
    // The server delivers a sent event only to clients that selected one of these masks on the
    // target, so the mask has to match the type.
    const long mask = type == ButtonPress     ? ButtonPressMask
                      : type == ButtonRelease ? ButtonReleaseMask
                                              : PointerMotionMask | ButtonMotionMask | Button1MotionMask;
    XSendEvent (display, target, False, mask, &event);
    XSync (display, False);
}

void ViewWindow::close()
{
    if (view == nullptr)
        return;
    // The view is removed while it still has its frame, so it can unregister its handlers and
    // timers through it. A second call finds view null and does nothing.
    view->removed();
    view->setFrame (nullptr);
    view->release();
    view = nullptr;
}
} // namespace nello::barehost

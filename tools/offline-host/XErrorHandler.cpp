/*
 * Routes X protocol errors, for which Xlib keeps one handler per process, to the recorder
 * registered for the display they came from. Errors without a recorder are dropped if a read-only
 * request met a window that is gone, and otherwise go to the handler installed before.
 */
#include "tools/offline-host/XErrorHandler.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace fenvox::offlinehost
{
namespace
{
    XErrorHandler previousHandler = nullptr;

    // The recorders; never locked around a call into Xlib, as Xlib calls the handler from inside
    // its own calls.
    std::mutex recordersMutex;
    // Not owned: each recorder adds itself when constructed and removes itself when destroyed.
    std::vector<ScopedXErrorRecorder*> recorders;

    bool recorded (Display* display, const XErrorEvent& event)
    {
        const std::lock_guard<std::mutex> lock (recordersMutex);
        // With two recorders on one display, the one registered first gets the error.
        const auto recorder = std::find_if (recorders.begin(), recorders.end(),
                                            [display] (auto* r) { return r->getDisplay() == display; });
        if (recorder == recorders.end())
            return false;
        (*recorder)->record (event.error_code);
        return true;
    }

    /** A request that only reads a window's state and fails when the window is gone. */
    bool readsAWindow (unsigned char requestCode)
    {
        switch (requestCode)
        {
            case X_GetWindowAttributes:
            case X_GetGeometry:
            case X_QueryTree:
            case X_GetProperty:
            case X_ListProperties:
            case X_QueryPointer:
            case X_TranslateCoords: return true;
            default: return false;
        }
    }

    int handleXError (Display* display, XErrorEvent* event)
    {
        if (recorded (display, *event))
            return 0;
        if ((event->error_code == BadWindow || event->error_code == BadDrawable) && readsAWindow (event->request_code))
            return 0;
        return previousHandler != nullptr ? previousHandler (display, event) : 0;
    }
} // namespace

void installXErrorHandler()
{
    // Installing twice would store handleXError as its own predecessor, and forwarding an error
    // would then recurse without end.
    static std::once_flag installed;
    std::call_once (installed, [] { previousHandler = XSetErrorHandler (handleXError); });
}

ScopedXErrorRecorder::ScopedXErrorRecorder (Display* display_) : display (display_)
{
    installXErrorHandler();
    // Errors arrive asynchronously, so those of earlier requests are drained before this recorder
    // can be charged with them.
    XSync (display, False);
    const std::lock_guard<std::mutex> lock (recordersMutex);
    recorders.push_back (this);
}

ScopedXErrorRecorder::~ScopedXErrorRecorder()
{
    // Collects the last errors while still registered. It must come before the lock, because the
    // handler takes the same mutex.
    XSync (display, False);
    const std::lock_guard<std::mutex> lock (recordersMutex);
    recorders.erase (std::find (recorders.begin(), recorders.end(), this));
}

bool ScopedXErrorRecorder::failed()
{
    // Waits for the replies to all requests sent so far, so that an error still under way is
    // counted.
    XSync (display, False);
    return lastError.load() != 0;
}
} // namespace fenvox::offlinehost

#pragma once

#include <atomic>

struct _XDisplay; // Xlib's Display

namespace fenvox::offlinehost
{
/** Installs this process's X error handler, once, for every connection of the process. Xlib's own
    handler ends the process on any error. On a display other programs share, their windows go away
    at any time while this process still reads them: JUCE, when a window loses the focus, walks up
    the tree from the window that has the focus now, which may be another program's that has just
    been destroyed. A request that only reads a window that is gone fails to its caller and is
    otherwise ignored; every other error goes on to the handler there was before (Xlib's, which
    reports it and ends the process). */
void installXErrorHandler();

/** Records the errors of one connection while it exists, in place of handling them, so that its
    owner can tell whether its own requests failed. Other connections are unaffected. */
class ScopedXErrorRecorder
{
public:
    explicit ScopedXErrorRecorder (_XDisplay* display);
    ~ScopedXErrorRecorder();
    ScopedXErrorRecorder (const ScopedXErrorRecorder&) = delete;
    ScopedXErrorRecorder& operator= (const ScopedXErrorRecorder&) = delete;

    /** Whether a request on the connection failed since the recorder was made (waits for the
        server's answer to every request sent so far). */
    bool failed();

    /** Called by the process's handler. */
    void record (int errorCode) { lastError.store (errorCode); }
    _XDisplay* getDisplay() const { return display; }

private:
    _XDisplay* display;
    std::atomic<int> lastError { 0 };
};
} // namespace fenvox::offlinehost

#pragma once

namespace fenvox::offlinehost
{
/** Makes sure this process has a display for its windows. On Linux without DISPLAY it starts a
    private Xvfb (a free display number that the server picks itself, no TCP, one 2560 x 1600
    screen of 24 bits) and points DISPLAY at it; the server is stopped when the process exits,
    after the windowing code has let go of it, and ends by itself should this process die first.
    It also creates the window manager's atoms that JUCE's windows need, for a display without a
    window manager, and installs the process's X error handler (installXErrorHandler), so that
    other programs' windows going away on a shared display do not end this process. On Windows the
    desktop is always there. Call before the windowing code first opens the display;
    throws HostError when no server can be started. */
void ensureDisplay();
} // namespace fenvox::offlinehost

#pragma once

#include <optional>
#include <string>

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

/** While it lives, the X clients of this process, the plug-in's among them, find no display and
    connect to none: for the commands that open no window. JUCE's VST3 wrapper in a plug-in module
    opens the display (DISPLAY, or :0 without one) as soon as the module's first instance is made,
    for the module's message thread; a render would otherwise hold a connection to whatever server
    is there, and die with it. DISPLAY is set to a name that Xlib refuses before it opens a socket,
    and put back afterwards. On Windows it does nothing. */
class NoDisplay
{
public:
    NoDisplay();
    ~NoDisplay();

    NoDisplay (const NoDisplay&) = delete;
    NoDisplay& operator= (const NoDisplay&) = delete;

private:
    std::optional<std::string> saved;
};
} // namespace fenvox::offlinehost

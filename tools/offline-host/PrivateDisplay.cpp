#include "tools/offline-host/PrivateDisplay.h"

#include "tools/offline-host/HostError.h"
#include "tools/offline-host/XErrorHandler.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fenvox::offlinehost
{
namespace
{
    constexpr int readyTimeoutMs = 10000;
    constexpr int stopTimeoutMs = 2000;

    /** The private server; a function-local static, so it is stopped after main has returned and
        the windowing code has closed its connections. */
    class XvfbServer
    {
    public:
        XvfbServer()
        {
            int fds[2];
            if (::pipe2 (fds, O_CLOEXEC) != 0)
                throw HostError (std::string ("cannot start Xvfb: ") + std::strerror (errno));
            const int readEnd = fds[0];
            const int writeEnd = fds[1];
            // The server writes its display number to this descriptor once it accepts clients.
            const int childFd = writeEnd == 3 ? 4 : 3;
            const auto childFdText = std::to_string (childFd);

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            posix_spawn_file_actions_adddup2 (&actions, writeEnd, childFd);
            posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);

            std::vector<std::string> arguments { "Xvfb",    "-displayfd", childFdText,    "-nolisten", "tcp",
                                                 "-screen", "0",          "2560x1600x24", "-terminate" };
            std::vector<char*> argv;
            for (auto& argument : arguments)
                argv.push_back (argument.data());
            argv.push_back (nullptr);

            const int spawned = ::posix_spawnp (&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy (&actions);
            ::close (writeEnd);
            if (spawned != 0)
            {
                ::close (readEnd);
                pid = -1;
                throw HostError ("there is no DISPLAY and Xvfb cannot be started ("
                                 + std::string (std::strerror (spawned))
                                 + "): install the package xvfb (scripts/install-deps) or set DISPLAY");
            }

            const auto number = readDisplayNumber (readEnd);
            ::close (readEnd);
            if (number.empty())
            {
                stop();
                throw HostError ("there is no DISPLAY and the private Xvfb did not start within "
                                 + std::to_string (readyTimeoutMs / 1000) + " s");
            }
            ::setenv ("DISPLAY", (":" + number).c_str(), 1);
        }

        ~XvfbServer() { stop(); }

    private:
        static std::string readDisplayNumber (int fd)
        {
            std::string text;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (readyTimeoutMs);
            while (text.find ('\n') == std::string::npos)
            {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (
                                      deadline - std::chrono::steady_clock::now())
                                      .count();
                pollfd ready { fd, POLLIN, 0 };
                if (left <= 0 || ::poll (&ready, 1, (int) left) <= 0)
                    return {};
                char buffer[32];
                const auto count = ::read (fd, buffer, sizeof (buffer));
                if (count <= 0)
                    return {}; // the server ended before it was ready
                text.append (buffer, (std::size_t) count);
            }
            text.resize (text.find ('\n'));
            if (text.empty() || text.find_first_not_of ("0123456789") != std::string::npos)
                return {};
            return text;
        }

        void stop()
        {
            if (pid <= 0)
                return;
            ::kill (pid, SIGTERM);
            for (int waited = 0; waited < stopTimeoutMs; waited += 10)
            {
                if (::waitpid (pid, nullptr, WNOHANG) == pid)
                {
                    pid = -1;
                    return;
                }
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            }
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
            pid = -1;
        }

        pid_t pid = -1;
    };

    /** A connection of this process's own to the display, open until the process exits. JUCE's
        windowing code looks up the window manager's atoms without creating them and sets window
        properties with them; on a display with no window manager (a bare Xvfb) they do not exist,
        the server answers with an error, and a process that is not a JUCE application has no
        handler for it but Xlib's, which ends the process. Creating them here, as a window manager
        would, and keeping this connection open keeps them: a server resets, forgetting its atoms,
        when its last client leaves. */
    class AtomKeeper
    {
    public:
        AtomKeeper() : display (XOpenDisplay (nullptr))
        {
            if (display == nullptr)
            {
                const char* name = std::getenv ("DISPLAY");
                throw HostError (std::string ("cannot open the X display ") + (name != nullptr ? name : ""));
            }
            for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                      "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                      "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL", "_MOTIF_WM_HINTS" })
                XInternAtom (display, name, False);
            XSync (display, False);
        }
        ~AtomKeeper() { XCloseDisplay (display); }

    private:
        Display* display;
    };
} // namespace

NoDisplay::NoDisplay()
{
    if (const char* display = std::getenv ("DISPLAY"))
        saved = display;
    // A display name is host:number; without the colon Xlib fails at once, with no connection.
    ::setenv ("DISPLAY", "none", 1);
}

NoDisplay::~NoDisplay()
{
    if (saved)
        ::setenv ("DISPLAY", saved->c_str(), 1);
    else
        ::unsetenv ("DISPLAY");
}

void ensureDisplay()
{
    installXErrorHandler();
    if (const char* display = std::getenv ("DISPLAY"); display == nullptr || *display == '\0')
        static XvfbServer server;
    static AtomKeeper atoms;
}
} // namespace fenvox::offlinehost

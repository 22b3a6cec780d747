#include "tools/offline-host/XErrorHandler.h"
#include "tools/offline-host/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>

// Another program's window on a shared display can go away between two of this process's requests
// about it; Xlib's own handler would then end the process.
namespace
{
using fenvox::offlinehost::ScopedXErrorRecorder;

struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

class XErrorHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fenvox::offlinehost::ensureDisplay();
        ours.reset (XOpenDisplay (nullptr));
        theirs.reset (XOpenDisplay (nullptr));
        ASSERT_NE (ours, nullptr);
        ASSERT_NE (theirs, nullptr);
    }

    /** A window of the other client's, with a child, destroyed once this client has seen it. */
    Window aWindowThatWentAway()
    {
        const auto root = DefaultRootWindow (theirs.get());
        const auto window = XCreateSimpleWindow (theirs.get(), root, 0, 0, 40, 30, 0, 0, 0);
        const auto child = XCreateSimpleWindow (theirs.get(), window, 0, 0, 20, 10, 0, 0, 0);
        XMapWindow (theirs.get(), child);
        XMapWindow (theirs.get(), window);
        XSync (theirs.get(), False);

        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        EXPECT_NE (XQueryTree (ours.get(), child, &rootReturn, &parent, &children, &count), 0);
        EXPECT_EQ (parent, window);
        XFree (children);

        XDestroyWindow (theirs.get(), window);
        XSync (theirs.get(), False);
        return child;
    }

    Connection ours, theirs;
};

TEST_F (XErrorHandlerTest, AReadOfAnotherClientsWindowThatWentAwayFailsAndTheProcessGoesOn)
{
    const auto gone = aWindowThatWentAway();

    // What JUCE does when its window loses the focus to that window: walk up from it.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    EXPECT_EQ (XQueryTree (ours.get(), gone, &root, &parent, &children, &count), 0);
    XWindowAttributes attributes {};
    EXPECT_EQ (XGetWindowAttributes (ours.get(), gone, &attributes), 0);
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    EXPECT_EQ (XGetGeometry (ours.get(), gone, &root, &x, &y, &width, &height, &border, &depth), 0);
    XSync (ours.get(), False);
}

TEST_F (XErrorHandlerTest, ARecorderSeesTheFailuresOfItsOwnConnectionOnly)
{
    const auto gone = aWindowThatWentAway();
    ScopedXErrorRecorder errors (ours.get());
    EXPECT_FALSE (errors.failed());

    XWindowAttributes attributes {};
    XGetWindowAttributes (theirs.get(), gone, &attributes);
    XSync (theirs.get(), False);
    EXPECT_FALSE (errors.failed()) << "an error of another connection";

    XMapWindow (ours.get(), gone);
    EXPECT_TRUE (errors.failed());
}

TEST_F (XErrorHandlerTest, AnyOtherErrorStillEndsTheProcess)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            XMapWindow (ours.get(), aWindowThatWentAway());
            XSync (ours.get(), False);
        },
        ::testing::ExitedWithCode (1), "BadWindow");
}
} // namespace

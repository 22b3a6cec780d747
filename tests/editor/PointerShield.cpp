#include "tests/editor/PointerShield.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstdint>

namespace nello::test
{
bool keepThePointerOut (void* nativeWindowHandle)
{
    const auto window = (Window) reinterpret_cast<std::uintptr_t> (nativeWindowHandle);
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr || window == 0)
    {
        if (display != nullptr)
            XCloseDisplay (display);
        return false;
    }
    int eventBase = 0, errorBase = 0;
    const bool shaped = XShapeQueryExtension (display, &eventBase, &errorBase) != 0;
    if (shaped)
    {
        // The input region is a property of the window, whichever client sets it. The server has
        // applied it, and sent the window's owner any crossing events it causes, once XSync returns.
        XShapeCombineRectangles (display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        XSync (display, False);
    }
    XCloseDisplay (display);
    return shaped;
}
} // namespace nello::test

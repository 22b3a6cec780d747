/*
 * Copies the pixels of a native X11 window into a JUCE image over a display connection of its own.
 * It polls until the server reports the window viewable, checks that the window lies wholly on the
 * screen, then reads it back in one request and converts each pixel through the colour masks of
 * the returned image. A failure at any of these steps is thrown as a HostError, and the connection
 * and the X image are released by their owners on every path.
 */
#include "tools/offline-host/WindowCapture.h"

#include "tools/offline-host/HostError.h"
#include "tools/offline-host/PluginHost.h"
#include "tools/offline-host/XErrorHandler.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace fenvox::offlinehost
{
namespace
{
    struct DisplayCloser
    {
        void operator() (Display* display) const { XCloseDisplay (display); }
    };

    struct ImageDestroyer
    {
        void operator() (XImage* image) const { XDestroyImage (image); }
    };

    // Counts the zero bits below the mask's lowest set bit: 0xff00 gives 8. The test for zero ends
    // the loop on an empty mask, which gives 0.
    int shiftOf (unsigned long mask)
    {
        int shift = 0;
        while (mask != 0 && (mask & 1u) == 0)
        {
            mask >>= 1;
            ++shift;
        }
        return shift;
    }

    // Scales the masked bits to 0..255, rounded to nearest, for any channel width: 16 in a
    // five-bit channel gives (16 * 255 + 15) / 31 = 132. An empty mask returns early, as it would
    // make the divisor zero.
    std::uint8_t channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        const auto value = (pixel & mask) >> shiftOf (mask);
        const auto largest = mask >> shiftOf (mask);
        return (std::uint8_t) ((value * 255u + largest / 2) / largest);
    }
} // namespace

juce::Image captureWindow (void* nativeHandle, int timeoutMs)
{
    const char* name = std::getenv ("DISPLAY");
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));
    if (display == nullptr)
        throw HostError (std::string ("cannot open the X display ") + (name != nullptr ? name : "(no DISPLAY)"));
    const auto window = (Window) reinterpret_cast<std::uintptr_t> (nativeHandle);
    if (window == 0)
        throw HostError ("the editor has no window to capture");

    // Declared after the display so that it is destroyed first: its destructor still syncs that
    // connection.
    ScopedXErrorRecorder errors (display.get());
    XWindowAttributes attributes {};
    const bool shown = PluginHost::dispatchMessagesUntil (
        [&] {
            // The map state is looked at only after the request has succeeded. failed() does not
            // clear a recorded error, so one error keeps this false until the timeout.
            return XGetWindowAttributes (display.get(), window, &attributes) != 0 && ! errors.failed()
                   && attributes.map_state == IsViewable;
        },
        timeoutMs);
    if (! shown)
        throw HostError ("the editor's window was not shown within " + std::to_string (timeoutMs) + " ms");

    // The server keeps no pixels for the part of a window off the screen, and refuses to read it.
    int left = 0, top = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to root coordinates.
    XTranslateCoordinates (display.get(), window, attributes.root, 0, 0, &left, &top, &child);
    XWindowAttributes screen {};
    XGetWindowAttributes (display.get(), attributes.root, &screen);
    if (left < 0 || top < 0 || left + attributes.width > screen.width || top + attributes.height > screen.height)
        throw HostError ("the editor's window (" + std::to_string (attributes.width) + " x "
                         + std::to_string (attributes.height) + ") does not fit on the screen ("
                         + std::to_string (screen.width) + " x " + std::to_string (screen.height)
                         + "): take a smaller --scale or a larger display");

    std::unique_ptr<XImage, ImageDestroyer> pixels (XGetImage (display.get(), window, 0, 0, (unsigned) attributes.width,
                                                               (unsigned) attributes.height, AllPlanes, ZPixmap));
    if (pixels == nullptr || errors.failed())
        throw HostError ("cannot read the editor's window back from the X server");

    // Not cleared on creation, since the loops below write every pixel.
    juce::Image image (juce::Image::RGB, attributes.width, attributes.height, false);
    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel (pixels.get(), x, y);
            bitmap.setPixelColour (x, y,
                                   juce::Colour (channel (pixel, pixels->red_mask), channel (pixel, pixels->green_mask),
                                                 channel (pixel, pixels->blue_mask)));
        }
    return image;
}
} // namespace fenvox::offlinehost

/*
 * Copies the screen area that a window covers into a JUCE image. captureWindow pumps messages
 * until the window is visible, blits its rectangle from the screen into a memory bitmap, reads
 * that back as 32-bit pixels and converts them. What lies on top of the window on the screen is
 * therefore copied too.
 */
#include "tools/offline-host/WindowCapture.h"

#include "tools/offline-host/HostError.h"
#include "tools/offline-host/PluginHost.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::offlinehost
{
namespace
{
    struct ScreenDc
    {
        ScreenDc() : dc (GetDC (nullptr)) {}
        ~ScreenDc() { ReleaseDC (nullptr, dc); }
        HDC dc;
    };
} // namespace

// The screen's pixels where the window is, so the plug-in's child window shows as it is drawn.
juce::Image captureWindow (void* nativeHandle, int timeoutMs)
{
    const auto window = static_cast<HWND> (nativeHandle);
    if (window == nullptr)
        throw HostError ("the editor has no window to capture");
    // A minimised window still counts as visible to IsWindowVisible, hence the second test.
    const bool shown = PluginHost::dispatchMessagesUntil (
        [&] { return IsWindowVisible (window) != FALSE && IsIconic (window) == FALSE; }, timeoutMs);
    RECT bounds {};
    if (! shown || GetWindowRect (window, &bounds) == FALSE)
        throw HostError ("the editor's window was not shown within " + std::to_string (timeoutMs) + " ms");
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0)
        throw HostError ("the editor's window has no size");

    ScreenDc screen;
    const auto memory = CreateCompatibleDC (screen.dc);
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give
    // a monochrome one here.
    const auto bitmap = CreateCompatibleBitmap (screen.dc, width, height);
    const auto previous = SelectObject (memory, bitmap);
    const bool copied = BitBlt (memory, 0, 0, width, height, screen.dc, bounds.left, bounds.top, SRCCOPY | CAPTUREBLT)
                        != FALSE;
    // GetDIBits requires that the bitmap is not selected into a DC, and it must also be deselected
    // before DeleteObject.
    SelectObject (memory, previous);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so width * height entries hold the image exactly.
    std::vector<std::uint32_t> pixels ((std::size_t) width * (std::size_t) height);
    const bool read = copied
                      && GetDIBits (memory, bitmap, 0, (UINT) height, pixels.data(), &info, DIB_RGB_COLORS) == height;
    // Both objects are freed before the check below can throw; screen releases itself.
    DeleteObject (bitmap);
    DeleteDC (memory);
    if (! read)
        throw HostError ("cannot read the editor's window back from the screen");

    juce::Image image (juce::Image::RGB, width, height, false);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Blue is in the lowest byte: 0x00336699 gives red 0x33, green 0x66 and blue 0x99.
            const auto pixel = pixels[(std::size_t) y * (std::size_t) width + (std::size_t) x];
            data.setPixelColour (
                x, y, juce::Colour ((juce::uint8) (pixel >> 16), (juce::uint8) (pixel >> 8), (juce::uint8) pixel));
        }
    return image;
}
} // namespace fenvox::offlinehost

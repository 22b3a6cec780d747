/*
 * Lays out the triangle over its picture, turns normalised positions into pad pixels and relays
 * the cursor's events to the pad's listeners. The triangle path is shared state: the pad rebuilds
 * it on resize, and the cursor reads the same object for hit tests and for normalising. Positions
 * set from outside go to the cursor silently, while mouse input comes back through the private
 * listener methods. The pad needs its size before a position is set, because the mapping uses the
 * path's current bounds.
 */
#include "ui/widgets/TrianglePad.h"

#include "ui/widgets/ListenerCalls.h"
#include "ui/widgets/PictureComponent.h"

#include <NelloResources.h>

namespace fenvox::fenUI
{
namespace
{
    std::unique_ptr<juce::Drawable> makePadPicture (bool nelloPicture)
    {
        return nelloPicture ? makePicture (resources::triangle_nello_svg, resources::triangle_nello_svgSize)
                            : makePicture (resources::triangle_svg, resources::triangle_svgSize);
    }
} // namespace

TrianglePad::TrianglePad (bool nelloPicture) : picture (makePadPicture (nelloPicture)), cursor (trianglePath)
{
    cursor.addListener (this);
    // Every cursor move repaints the whole pad; the cached image keeps the vector picture from
    // being rendered again each time.
    picture->setBufferedToImage (true);
    addAndMakeVisible (*picture);
    // Added after the picture, the cursor lies in front of it, so it is painted on top and
    // receives the mouse.
    addAndMakeVisible (cursor);
}

TrianglePad::~TrianglePad()
{
    cursor.removeListener (this);
}

void TrianglePad::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void TrianglePad::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

void TrianglePad::setCursorPosition (const juce::Point<float>& normalised)
{
    const auto x = juce::jlimit (-1.0f, 1.0f, normalised.x);
    const auto y = juce::jlimit (-1.0f, 1.0f, normalised.y);
    // e is the share of the height below the apex and also the share of the base width available
    // there. In bounds at (10, 8) of 200 by 100, the point (1, 0) gives e = 0.5 and lands at (160,
    // 58), on the right edge. At y = -1 every x falls on the apex.
    const auto e = (y + 1.0f) * 0.5f;
    const auto bounds = trianglePath.getBounds();
    // Only this method writes cursorPosition; a drag changes the cursor's own point instead.
    cursorPosition = { x * e * (bounds.getWidth() * 0.5f) + bounds.getX() + bounds.getWidth() * 0.5f,
                       bounds.getHeight() * e + bounds.getY() };
    cursor.setCursorPoint (cursorPosition);
}

void TrianglePad::disablePointerWarp()
{
    cursor.disablePointerWarp();
}

void TrianglePad::resized()
{
    auto area = getLocalBounds().toFloat();
    area.removeFromLeft (inset);
    area.removeFromRight (inset);
    area.removeFromTop (inset);
    area.removeFromBottom (inset);
    pictureArea = area;
    picture->setTransformToFit (pictureArea, juce::RectanglePlacement::stretchToFit);

    // The triangle is laid out from the area's size and the fixed inset, with its own margins:
    // slightly right of centre (divisor 1.91) and slightly above the middle.
    const auto width = pictureArea.getWidth();
    const auto height = pictureArea.getHeight();
    // For a pad of 228 by 200 px the picture area is 212 by 184. The base then runs from about x
    // 17.7 to 213.1 at y 178.8, and the apex lies at y 13.2.
    const auto baseLength = 0.922f * width;
    const auto left = (width - baseLength) / 1.91f + inset + 1.0f;
    const auto top = (height - 0.9f * height) * 0.5f - 0.022f * height + inset;
    const auto bottom = top + 0.9f * height;

    // The path is refilled in place because the cursor holds a reference to this very object.
    trianglePath.clear();
    trianglePath.startNewSubPath (left, bottom);
    trianglePath.lineTo (left + baseLength, bottom);
    trianglePath.lineTo (baseLength * 0.5f + left, top);
    trianglePath.closeSubPath();

    // The full pad size is passed, not the inset area, so that cursor and pad share coordinates.
    // The cursor point keeps its old pixels until setCursorPosition maps a position onto the new
    // triangle.
    cursor.setPadSize (getWidth(), getHeight());
}

void TrianglePad::cursorMoved (const juce::Point<float>& normalised)
{
    const auto point = normalised;
    callListeners (listeners, [&point] (Listener& l) { l.padPositionChanged (point); });
}

void TrianglePad::cursorDragStarted()
{
    callListeners (listeners, [] (Listener& l) { l.padDragStarted(); });
}

void TrianglePad::cursorDragEnded()
{
    callListeners (listeners, [] (Listener& l) { l.padDragEnded(); });
}
} // namespace fenvox::fenUI

/*
 * Turns mouse input into a cursor point in the triangle, draws the cursor there and reports the
 * point in normalised form. A press stores the offset from pointer to cursor; each drag adds it to
 * the pointer and falls back to the nearest outline point when the sum lies outside. Within a
 * drag, listeners hear the start, then the moves, then the end. setCursorPoint bypasses all this:
 * it neither notifies nor checks the point against the triangle.
 */
#include "ui/widgets/TrianglePadCursor.h"

#include "ui/widgets/ListenerCalls.h"

#include <algorithm>
#include <cmath>

namespace fenvox::fenUI
{
TrianglePadCursor::TrianglePadCursor (const juce::Path& trianglePath)
    : path (trianglePath),
      pointerMover ([] (juce::Point<int> screenPosition) { juce::Desktop::setMousePosition (screenPosition); })
{
}

void TrianglePadCursor::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void TrianglePadCursor::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

void TrianglePadCursor::setPadSize (int width, int height)
{
    // The factor is 7.5 / 228, so a 456 px wide pad gets radii of 15 and 5.4.
    outerRadius = static_cast<float> (width) * 0.032894738f;
    innerRadius = outerRadius * 0.36f;
    setSize (width, height);
    repaint();
}

void TrianglePadCursor::setCursorPoint (const juce::Point<float>& point)
{
    cursorPoint = point;
    repaint();
}

void TrianglePadCursor::disablePointerWarp()
{
    pointerWarpEnabled = false;
}

void TrianglePadCursor::setPointerMover (PointerMover mover)
{
    pointerMover = std::move (mover);
}

juce::Point<float> TrianglePadCursor::getNormalisedPoint() const
{
    const auto bounds = path.getBounds();

    // A pad of 16 px or less has a triangle without area; it reports the centre.
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};

    // This reverses the pad's mapping: in bounds at (10, 8) of 200 by 100, the point (160, 58)
    // gives e = 0.5, x = 1 and y = 0. The lower limit keeps the division below from dividing by
    // zero at the apex.
    const auto e = std::max (1.0e-6f, (cursorPoint.y - bounds.getY()) / bounds.getHeight());
    // Only x loses its fraction, so 160.9 reports the same x as 160.
    const auto truncatedX = std::trunc (cursorPoint.x);
    const auto x = ((truncatedX - bounds.getX()) / bounds.getWidth() * 2.0f - 1.0f) / e;
    const auto y = 2.0f * e - 1.0f;
    // Near the apex a small sideways step counts for much: in a 200 px wide triangle at e = 0.01,
    // one pixel off centre already gives 1. The clamp catches what goes beyond.
    return { juce::jlimit (-1.0f, 1.0f, x), juce::jlimit (-1.0f, 1.0f, y) };
}

void TrianglePadCursor::mouseDown (const juce::MouseEvent& event)
{
    const auto press = event.position;
    // The cursor is tested before the triangle because its rim can reach over the outline and must
    // still be grabbed there.
    const auto onCursor = press.getDistanceFrom (cursorPoint) < outerRadius;

    if (onCursor)
    {
        dragging = true;
        setMouseCursor (juce::MouseCursor::NoCursor);
        // The offset keeps the cursor from jumping to the pointer: with the cursor at (100, 50)
        // and a press at (103, 48) it is (-3, 2), so a drag to (113, 48) puts the cursor at (110,
        // 50).
        dragOffset = cursorPoint - press;
        callListeners (listeners, [] (Listener& l) { l.cursorDragStarted(); });
        return;
    }

    // The tolerance is the accuracy for flattening curves, not a margin around the triangle.
    if (! path.contains (press, containmentTolerance))
        return;

    dragging = true;
    setMouseCursor (juce::MouseCursor::NoCursor);
    dragOffset = {};
    // This must precede the notification, since getNormalisedPoint reads it.
    cursorPoint = press;
    callListeners (listeners, [this] (Listener& l) {
        l.cursorDragStarted();
        l.cursorMoved (getNormalisedPoint());
    });
    repaint();
}

void TrianglePadCursor::mouseDrag (const juce::MouseEvent& event)
{
    // A press outside both cursor and triangle starts no drag, so its movements end here.
    if (! dragging)
        return;

    setMouseCursor (juce::MouseCursor::NoCursor);
    const auto target = dragOffset + event.position;

    if (path.contains (target, containmentTolerance))
    {
        cursorPoint = target;
    }
    else
    {
        path.getNearestPoint (target, cursorPoint, juce::AffineTransform(), nearestPointTolerance);
        // From here on the cursor follows the pointer itself. With the old offset kept, the next
        // drag after a warp would shift the cursor away from the pointer.
        dragOffset = {};

        // The mover can be replaced by an empty function, and calling that would throw.
        if (pointerWarpEnabled && pointerMover)
            pointerMover (localPointToGlobal (cursorPoint.roundToInt()));
    }

    callListeners (listeners, [this] (Listener& l) { l.cursorMoved (getNormalisedPoint()); });
    repaint();
}

void TrianglePadCursor::mouseUp (const juce::MouseEvent&)
{
    // Cleared before the call, so a listener that asks isDragging during cursorDragEnded gets
    // false.
    dragging = false;
    callListeners (listeners, [] (Listener& l) { l.cursorDragEnded(); });
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void TrianglePadCursor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFFFFFFFF));
    g.drawEllipse (cursorPoint.x - outerRadius, cursorPoint.y - outerRadius, 2.0f * outerRadius, 2.0f * outerRadius,
                   1.0f);
    g.fillEllipse (cursorPoint.x - innerRadius, cursorPoint.y - innerRadius, 2.0f * innerRadius, 2.0f * innerRadius);
}
} // namespace fenvox::fenUI

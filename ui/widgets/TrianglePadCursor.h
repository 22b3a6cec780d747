#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fenvox::fenUI
{
/** The round cursor of the triangle pad: a transparent child laid over the whole pad (so its
    coordinates are the pad's), which paints the cursor and handles the mouse. A press inside the
    triangle or on the cursor starts a drag; a drag that leaves the triangle pins the cursor to the
    nearest point of the outline. Positions are reported normalised: y runs from the apex (-1) to
    the base (+1), x at every height from the left edge (-1) to the right edge (+1). */
class TrianglePadCursor : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void cursorMoved (const juce::Point<float>& normalised) = 0;
        virtual void cursorDragStarted() = 0;
        virtual void cursorDragEnded() = 0;
    };

    /** Moves the system mouse pointer to a screen position. */
    using PointerMover = std::function<void (juce::Point<int> screenPosition)>;

    /** The path is the pad's triangle; it must outlive the cursor. */
    explicit TrianglePadCursor (const juce::Path& trianglePath);

    /** A null listener or one already registered is ignored. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Radii follow the pad's width (7.5 and 2.7 px at 228 px); the cursor covers the whole pad. */
    void setPadSize (int width, int height);

    void setCursorPoint (const juce::Point<float>& point);

    /** Stops moving the mouse pointer onto the cursor when a drag leaves the triangle. */
    void disablePointerWarp();

    /** Replaces what moves the mouse pointer (the desktop's by default). */
    void setPointerMover (PointerMover mover);

    /** The cursor point as a listener receives it, from the path's current bounds. */
    juce::Point<float> getNormalisedPoint() const;

    juce::Point<float> getCursorPoint() const noexcept { return cursorPoint; }
    float getOuterRadius() const noexcept { return outerRadius; }
    float getInnerRadius() const noexcept { return innerRadius; }
    bool isDragging() const noexcept { return dragging; }
    bool isPointerWarpEnabled() const noexcept { return pointerWarpEnabled; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    static constexpr float containmentTolerance = 1.0f;
    static constexpr float nearestPointTolerance = 0.6f;

    const juce::Path& path;
    juce::Point<float> cursorPoint;
    juce::Point<float> dragOffset;
    float outerRadius = 7.5f;
    float innerRadius = 2.7f;
    bool pointerWarpEnabled = true;
    bool dragging = false;
    juce::ListenerList<Listener> listeners;
    PointerMover pointerMover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrianglePadCursor)
};
} // namespace fenvox::fenUI

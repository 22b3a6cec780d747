#pragma once

#include "ui/widgets/TrianglePadCursor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI
{
/** A two-dimensional pad whose usable area is a triangle with its apex at the top. It shows a
    background picture, rebuilds the triangle on every resize, owns the cursor and passes the
    cursor's events on to its own listeners. */
class TrianglePad : public juce::Component, private TrianglePadCursor::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void padPositionChanged (const juce::Point<float>& normalised) = 0;
        virtual void padDragStarted() = 0;
        virtual void padDragEnded() = 0;
    };

    /** nelloPicture picks the background: the product's picture when true, the plain one else. */
    explicit TrianglePad (bool nelloPicture);
    ~TrianglePad() override;

    /** A null listener or one already registered is ignored; removing is safe during a call. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Places the cursor from a normalised point (each axis clamped to -1 ... 1); notifies no one. */
    void setCursorPosition (const juce::Point<float>& normalised);

    void disablePointerWarp();

    void resized() override;

    const juce::Path& getTrianglePath() const noexcept { return trianglePath; }
    juce::Point<float> getCursorPosition() const noexcept { return cursorPosition; }
    juce::Rectangle<float> getPictureArea() const noexcept { return pictureArea; }
    TrianglePadCursor& getCursor() noexcept { return cursor; }

private:
    static constexpr float inset = 8.0f;

    void cursorMoved (const juce::Point<float>& normalised) override;
    void cursorDragStarted() override;
    void cursorDragEnded() override;

    std::unique_ptr<juce::Drawable> picture;
    TrianglePadCursor cursor;
    juce::Path trianglePath;
    juce::Point<float> cursorPosition;
    juce::Rectangle<float> pictureArea;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrianglePad)
};
} // namespace fenvox::fenUI

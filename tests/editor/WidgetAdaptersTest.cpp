/*
 * Checks the adapters that put the meter, the triangle pad and the resize corner behind the
 * editor's interfaces, using real widgets. The pad takes positions from two sides: a call on the
 * message thread moves the cursor at once, while one from another thread waits until the message
 * loop is pumped, and the newest call wins. Those tests therefore join the calling thread, check
 * or pump, and compare the cursor with that of a second pad of the same size.
 */
#include "editor/scaling/ScaledResizableCorner.h"
#include "editor/views/Meter.h"
#include "editor/views/TrianglePad.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/ui/widgets/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace fenvox::reverb;

class WidgetAdaptersTest : public nello::test::MessageThreadTest
{
protected:
    // The condition never holds, so this pumps for the full five polling intervals. Tests use it
    // to show that no late position arrives, which waiting for a condition could not prove.
    void pumpForAWhile()
    {
        pumpUntil ([] { return false; }, 5 * MessageThreadHandOver<int>::pollIntervalMs);
    }
};

TEST_F (WidgetAdaptersTest, MeterAdapterShowsMinus60To0WithAFullBackBarAndColoursThePeakByClipping)
{
    fenvox::fenUI::Meter widget ("meter");
    auto meter = makeMeter (widget);
    EXPECT_EQ (widget.getMinimum(), -60.0f);
    EXPECT_EQ (widget.getMaximum(), 0.0f);
    EXPECT_EQ (widget.getBackLevel(), 0.0f) << "the back bar stands at the top of the range";

    meter->setLevel (-12.5f);
    meter->setPeak (-3.0f);
    EXPECT_EQ (widget.getLevel(), -12.5f);
    EXPECT_EQ (widget.getIndicatorLevel(), -3.0f);
    // -90 is clamped to the minimum of -60, not ignored: the level would otherwise still read
    // -12.5.
    meter->setLevel (-90.0f);
    EXPECT_EQ (widget.getLevel(), -60.0f) << "levels below the range sit at its bottom";

    meter->setClipping (true);
    EXPECT_EQ (widget.getIndicatorColour(), juce::Colour (0xFFF51804));
    // Clearing the flag has to bring the other colour back, so the clipping colour must not latch.
    meter->setClipping (false);
    EXPECT_EQ (widget.getIndicatorColour(), juce::Colour (0xFF00FFFE));
}

// Writes the callbacks down as text in order of arrival, so a test can check both their kind and
// their sequence.
struct PadLog final : core::ITrianglePad::Listener
{
    void onPositionChanged (float x, float y) override
    {
        calls.push_back ("moved " + juce::String (x, 2).toStdString() + " " + juce::String (y, 2).toStdString());
    }
    void onDragStarted() override { calls.push_back ("started"); }
    void onDragEnded() override { calls.push_back ("ended"); }
    std::vector<std::string> calls;
};

TEST_F (WidgetAdaptersTest, PadAdapterPassesDragsOnAndStopsWhenDestroyed)
{
    fenvox::fenUI::TrianglePad widget (true);
    widget.setBounds (0, 0, 228, 204);
    // A mover that does nothing, so the simulated drags move no real pointer.
    widget.getCursor().setPointerMover ([] (juce::Point<int>) {});
    PadLog log;
    {
        TrianglePad pad (widget);
        pad.addListener (&log);
        // The second registration is deliberate: a listener added twice must still hear each event
        // once.
        pad.addListener (&log);
        auto& cursor = widget.getCursor();
        const auto centre = cursor.getLocalBounds().getCentre().toFloat();
        cursor.mouseDown (widget_test::mouseEventAt (cursor, centre));
        cursor.mouseDrag (widget_test::mouseEventAt (cursor, centre + juce::Point<float> (0.0f, 10.0f)));
        cursor.mouseUp (widget_test::mouseEventAt (cursor, centre + juce::Point<float> (0.0f, 10.0f)));
        // Fatal on failure, because the checks below index into the log.
        ASSERT_GE (log.calls.size(), 3u);
        EXPECT_EQ (log.calls.front(), "started") << "one listener, registered once";
        EXPECT_EQ (log.calls.back(), "ended");
        // A listener registered twice would have logged "started" twice, so a move in second place
        // shows that the duplicate was ignored. Searching backwards from position 0 makes this a
        // prefix test.
        EXPECT_EQ (log.calls[1].rfind ("moved ", 0), 0u);
    }
    // The widget outlives its adapter. The same kind of gesture now has to go unheard, and the
    // cleared log would show a single stray call.
    log.calls.clear();
    widget.setCursorPosition ({ 0.5f, 0.5f });
    auto& cursor = widget.getCursor();
    const auto centre = cursor.getLocalBounds().getCentre().toFloat();
    cursor.mouseDown (widget_test::mouseEventAt (cursor, centre));
    cursor.mouseUp (widget_test::mouseEventAt (cursor, centre));
    EXPECT_TRUE (log.calls.empty()) << "the adapter left the pad";
}

TEST_F (WidgetAdaptersTest, PadAdapterMovesTheCursorAtOnceOnTheMessageThreadAndOnceToTheLastHostPosition)
{
    fenvox::fenUI::TrianglePad widget (true);
    widget.setBounds (0, 0, 228, 204);
    TrianglePad pad (widget);
    // Where the widget puts its cursor for a normalised point.
    fenvox::fenUI::TrianglePad reference (true);
    reference.setBounds (widget.getBounds());
    // Gives the expected position by asking a pad of equal bounds, so the tests need not repeat
    // how the widget maps, limits or rounds a point.
    const auto placed = [&reference] (float x, float y) {
        reference.setCursorPosition ({ x, y });
        return reference.getCursorPosition();
    };

    pad.setPosition (0.25f, -0.5f);
    EXPECT_EQ (widget.getCursorPosition(), placed (0.25f, -0.5f));

    // Four calls before any pumping, ending at (0.4, -0.4). Multiplying 0.1f by 4 only changes the
    // exponent, so the result equals 0.4f exactly.
    std::thread host ([&] {
        for (float i = 1.0f; i <= 4.0f; i += 1.0f)
            pad.setPosition (0.1f * i, -0.1f * i);
    });
    host.join();
    EXPECT_EQ (widget.getCursorPosition(), placed (0.25f, -0.5f)) << "a host thread never touches the pad";
    // Stops at the first change. Had the adapter replayed the queue, the cursor would stand at an
    // earlier point such as (0.1, -0.1) and the next check would fail.
    ASSERT_TRUE (pumpUntil ([&] { return widget.getCursorPosition() != placed (0.25f, -0.5f); }));
    EXPECT_EQ (widget.getCursorPosition(), placed (0.4f, -0.4f)) << "both coordinates of the last call";

    // A host position still waiting is dropped by a later call on the message thread.
    std::thread late ([&] { pad.setPosition (-0.9f, 0.9f); });
    late.join();
    pad.setPosition (0.0f, 0.0f);
    // Long enough for the waiting (-0.9, 0.9) to arrive if the later call had not dropped it.
    pumpForAWhile();
    EXPECT_EQ (widget.getCursorPosition(), placed (0.0f, 0.0f));
}

TEST_F (WidgetAdaptersTest, TwoViewsOfOnePadShowTheHostsLastPositionWhicheverViewItCameThrough)
{
    fenvox::fenUI::TrianglePad widget (true);
    widget.setBounds (0, 0, 228, 204);
    fenvox::fenUI::TrianglePad reference (true);
    reference.setBounds (widget.getBounds());
    const auto placed = [&reference] (float x, float y) {
        reference.setCursorPosition ({ x, y });
        return reference.getCursorPosition();
    };

    // One parameter moves, then the other: each view places both coordinates, the second call
    // holding both new values.
    auto first = std::make_unique<TrianglePad> (widget);
    auto second = first->makeSecondView();
    widget.setCursorPosition ({ 0.0f, 0.0f });
    // The view that speaks last changes from round to round, so neither view can win merely by
    // being the first or the second.
    for (auto* last : { second.get(), first.get(), second.get() })
    {
        auto* other = last == first.get() ? second.get() : first.get();
        // The sign tells the views apart: 0.3 can come only from the first view and -0.3 only from
        // the second.
        const auto x = last == first.get() ? 0.3f : -0.3f;
        std::thread host ([&] {
            // The older position, which must lose although it came through a different view.
            other->setPosition (0.9f, 0.9f);
            last->setPosition (x, 0.5f);
        });
        host.join();
        ASSERT_TRUE (pumpUntil ([&] { return widget.getCursorPosition() != placed (0.0f, 0.0f); }));
        // The wait above ends at the first move; pumping on would reveal the older position if it
        // arrived afterwards.
        pumpForAWhile();
        EXPECT_EQ (widget.getCursorPosition(), placed (x, 0.5f));
        // Back to the origin, since the next round recognises its move by the cursor leaving that
        // point.
        widget.setCursorPosition ({ 0.0f, 0.0f });
    }

    // The second view keeps the shared hand-over working when the first is gone.
    first.reset();
    std::thread host ([&] { second->setPosition (-0.5f, 0.0f); });
    host.join();
    EXPECT_TRUE (pumpUntil ([&] { return widget.getCursorPosition() == placed (-0.5f, 0.0f); }));
}

TEST_F (WidgetAdaptersTest, CornerIsASquareOfTenPixelsTimesTheScaleInTheEditorsBottomRight)
{
    juce::Component editor;
    editor.setSize (640, 456);
    juce::ComponentBoundsConstrainer constrainer;
    // The corner is declared after the editor and the constrainer it was given, so it is destroyed
    // before both.
    ScaledResizableCorner corner (editor, &constrainer);
    editor.addAndMakeVisible (corner);
    corner.resized();
    EXPECT_EQ (corner.getBounds(), juce::Rectangle<int> (630, 446, 10, 10));

    struct Case
    {
        float scale;
        int size;
    };
    // Ten pixels times the scale, with halves rounded up: 17.5 gives 18 and 12.5 gives 13. The
    // last case matters most, as both truncation and rounding halves to even would give 12.
    for (auto c : { Case { 0.5f, 5 }, Case { 2.0f, 20 }, Case { 1.75f, 18 }, Case { 1.25f, 13 } })
    {
        corner.setScale (c.scale);
        EXPECT_EQ (corner.getBounds(), juce::Rectangle<int> (640 - c.size, 456 - c.size, c.size, c.size))
            << "scale " << c.scale;
    }

    // The scale of 1.25 from the last case still applies, so the side is 13 and the corner starts
    // at 1280 - 13 = 1267 and 912 - 13 = 899.
    editor.setSize (1280, 912);
    corner.resized();
    EXPECT_EQ (corner.getBounds(), juce::Rectangle<int> (1267, 899, 13, 13)) << "the corner follows the editor";
}
} // namespace

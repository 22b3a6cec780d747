/*
 * Drives a triangular pad through its cursor component and checks its geometry, the conversion
 * between pixels and normalised values, the drag rules, the listener calls and the drawn picture.
 * Presses, drags and releases go straight to the cursor's mouse handlers; the pad then calls its
 * listeners, and recorders write those calls as strings into one log, so their order can be
 * compared. Pointer moves are caught in a list and not carried out. A drag has effect just after a
 * press that started one. Pixel numbers hold for a pad of 228 by 204 unless a test resizes it.
 */
#include "ui/widgets/TrianglePad.h"

#include "WidgetTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace fenvox::fenUI;
using widget_test::mouseEventAt;
using widget_test::render;

// Collects start points and line ends in drawing order. Curve ends are skipped and closing a
// sub-path adds no point, so a closed triangle of straight lines yields exactly three.
std::vector<juce::Point<float>> vertices (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}

// The default tolerance of 0.001 pixel covers the rounding of expected values, which are mostly
// written with three decimals.
void expectPointNear (juce::Point<float> actual, juce::Point<float> expected, float tolerance = 0.001f)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance) << "x of " << actual.toString();
    EXPECT_NEAR (actual.y, expected.y, tolerance) << "y of " << actual.toString();
}

/** Records the pad's notifications as text, into a log it may share with other recorders. */
class Recorder final : public TrianglePad::Listener
{
public:
    // Keeps a reference to the log, so the log must outlive the recorder. The name goes in front
    // of each entry and brings its own trailing space, as in "second ".
    Recorder (std::vector<std::string>& logToUse, std::string nameToUse) : log (logToUse), name (std::move (nameToUse))
    {
    }

    void padPositionChanged (const juce::Point<float>& p) override
    {
        positions.push_back (p);
        log.push_back (name + "moved");
    }
    void padDragStarted() override
    {
        // Written before the hook runs, so whatever the hook does to the listener list comes after
        // this recorder's own entry.
        log.push_back (name + "started");
        if (onStarted)
            onStarted();
    }
    void padDragEnded() override { log.push_back (name + "ended"); }

    std::vector<std::string>& log;
    std::string name;
    std::vector<juce::Point<float>> positions;
    // Optional hook, run inside the start callback. It lets a test change the listeners while the
    // pad is still going through them.
    std::function<void()> onStarted;
};

class TrianglePadTest : public widget_test::WidgetTest
{
protected:
    TrianglePadTest()
    {
        // The position is not (0, 0), so screen and pad coordinates differ, which the check of the
        // pointer moves depends on.
        pad.setBounds (40, 30, 228, 204);
        pad.addListener (&recorder);
        // Catches the pointer moves: the target points are stored in order and the desktop's mouse
        // stays where it is.
        pad.getCursor().setPointerMover ([this] (juce::Point<int> p) { warps.push_back (p); });
    }

    // The cursor component covers the whole pad, so points in its coordinates are pad coordinates
    // too.
    void press (juce::Point<float> p) { pad.getCursor().mouseDown (mouseEventAt (pad.getCursor(), p)); }
    void drag (juce::Point<float> p) { pad.getCursor().mouseDrag (mouseEventAt (pad.getCursor(), p)); }
    void release (juce::Point<float> p) { pad.getCursor().mouseUp (mouseEventAt (pad.getCursor(), p)); }

    TrianglePad pad { true };
    // Declared before the recorder, which refers to it and is therefore destroyed first.
    std::vector<std::string> log;
    Recorder recorder { log, "" };
    std::vector<juce::Point<int>> warps;
};

TEST_F (TrianglePadTest, LaysOutTheTriangleAndTheCursorRadiiForBothPadSizes)
{
    // The picture renders through a cached image, under the cursor.
    ASSERT_EQ (pad.getNumChildComponents(), 2);
    EXPECT_NE (pad.getChildComponent (0)->getCachedComponentImage(), nullptr);
    EXPECT_EQ (pad.getChildComponent (1), &pad.getCursor());

    // Expected pixels for both sizes. The triangle's height is 0.9 of the picture's: 182.464 -
    // 13.264 = 169.2 of 188 on the small pad, and 239.4 of 266 on the large one. The cursor radii
    // grow with the pad's width: 7.5 * 316 / 228 = 10.395.
    const struct
    {
        int width, height;
        float left, right, base, apexX, apexY, outer, inner;
    } cases[] = {
        { 228, 204, 17.658f, 213.122f, 182.464f, 115.390f, 13.264f, 7.5f, 2.7f },
        { 316, 282, 21.251f, 297.851f, 254.848f, 159.551f, 15.448f, 10.395f, 3.742f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        pad.setSize (c.width, c.height);

        const auto points = vertices (pad.getTrianglePath());
        ASSERT_EQ (points.size(), 3u);
        expectPointNear (points[0], { c.left, c.base });
        expectPointNear (points[1], { c.right, c.base });
        expectPointNear (points[2], { c.apexX, c.apexY });
        EXPECT_TRUE (pad.getTrianglePath().isEmpty() == false);

        // The picture leaves a margin of 8 pixels on each side, so 228 by 204 becomes 212 by 188.
        EXPECT_EQ (pad.getPictureArea(), juce::Rectangle<float> (8.0f, 8.0f, static_cast<float> (c.width - 16),
                                                                 static_cast<float> (c.height - 16)));
        EXPECT_NEAR (pad.getCursor().getOuterRadius(), c.outer, 0.001f);
        EXPECT_NEAR (pad.getCursor().getInnerRadius(), c.inner, 0.001f);
        EXPECT_EQ (pad.getCursor().getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
    }
}

TEST_F (TrianglePadTest, PlacesTheCursorFromNormalisedPointsWithoutNotifying)
{
    // y runs from -1 at the apex to 1 at the base; x runs from -1 to 1 across the triangle's width
    // at that y. For (0.5, 0.5) the depth is (0.5 + 1) / 2 = 0.75, so y = 13.264 + 0.75 * 169.2 =
    // 140.164 and x = 115.390 + 0.5 * 0.75 * 97.732 = 152.039. At y = -1 the width is zero, so x
    // has no effect. Values outside the range are limited to it: (3, 7) counts as (1, 1).
    const struct
    {
        juce::Point<float> normalised, expected;
    } cases[] = {
        { { 0.0f, 0.0f }, { 115.390f, 97.864f } },   { { 0.5f, 0.5f }, { 152.039f, 140.164f } },
        { { -1.0f, -1.0f }, { 115.390f, 13.264f } }, { { 0.7f, -1.0f }, { 115.390f, 13.264f } },
        { { 1.0f, 1.0f }, { 213.122f, 182.464f } },  { { -1.0f, 1.0f }, { 17.658f, 182.464f } },
        { { 3.0f, 7.0f }, { 213.122f, 182.464f } },  { { -5.0f, -2.0f }, { 115.390f, 13.264f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.normalised.toString());
        pad.setCursorPosition (c.normalised);
        expectPointNear (pad.getCursorPosition(), c.expected);
        expectPointNear (pad.getCursor().getCursorPoint(), c.expected);
    }
    // None of the placements reached the listener, so a position can be set from a stored value
    // without causing a callback.
    EXPECT_TRUE (log.empty());

    // A resize keeps the cursor's pixel position.
    pad.setSize (316, 282);
    // The last case left the cursor on the small pad's apex. It stays there although the apex has
    // moved to (159.551, 15.448), so a caller that wants it to follow must place it again.
    expectPointNear (pad.getCursor().getCursorPoint(), { 115.390f, 13.264f });
}

TEST_F (TrianglePadTest, NormalisesFromTheTruncatedXAndTheExactY)
{
    // The way back drops the fraction of the pixel x but keeps that of y. For (0.5, 0.5) the x of
    // 152.039 becomes 152, and ((152 - 17.658) / 195.464 * 2 - 1) / 0.75 = 0.4995. The error grows
    // towards the apex, where the divisor gets small.
    const struct
    {
        juce::Point<float> placed, reported;
        float tolerance;
    } cases[] = {
        { { 0.5f, 0.5f }, { 0.4995f, 0.5f }, 0.0005f },
        { { 0.0f, 1.0f }, { -0.004f, 1.0f }, 0.0005f }, // the base's middle, x from the truncated 115
        { { -0.6f, 0.2f }, { -0.6f, 0.2f }, 0.02f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.placed.toString());
        pad.setCursorPosition (c.placed);
        expectPointNear (pad.getCursor().getNormalisedPoint(), c.reported, c.tolerance);
    }

    // On the apex y stops just short of -1, and the tiny height magnifies x to an edge.
    pad.setCursorPosition ({ 0.0f, -1.0f });
    const auto apex = pad.getCursor().getNormalisedPoint();
    EXPECT_FLOAT_EQ (apex.y, -0.999998f);
    // A y of -0.999998 means a depth of 0.000001. The truncated x of 115 gives about -0.004, and
    // dividing that by the depth gives about -4000, which is limited to the edge of the range.
    EXPECT_EQ (std::abs (apex.x), 1.0f);
}

TEST_F (TrianglePadTest, PressInsideJumpsTheCursorAndReportsStartThenPosition)
{
    press ({ 80.0f, 150.0f });

    EXPECT_EQ (log, (std::vector<std::string> { "started", "moved" }));
    expectPointNear (pad.getCursor().getCursorPoint(), { 80.0f, 150.0f });
    ASSERT_EQ (recorder.positions.size(), 1u);
    // Depth of the pressed point as a share of the triangle's height: 136.736 / 169.2 = 0.808.
    // Dividing x by it stretches the row at that depth to the full -1 to 1, which gives about
    // (-0.448, 0.616) here.
    const auto e = (150.0f - 13.264f) / 169.2f;
    expectPointNear (recorder.positions[0], { ((80.0f - 17.658f) / 195.464f * 2.0f - 1.0f) / e, 2.0f * e - 1.0f });
    EXPECT_TRUE (pad.getCursor().isDragging());
    // The mouse pointer is hidden for the length of the drag and shown again by the release.
    EXPECT_TRUE (pad.getCursor().getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NoCursor));

    release ({ 80.0f, 150.0f });
    EXPECT_EQ (log.back(), "ended");
    EXPECT_FALSE (pad.getCursor().isDragging());
    EXPECT_TRUE (pad.getCursor().getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (TrianglePadTest, PressOnTheCursorGrabsItAndTheDragKeepsTheGrabOffset)
{
    pad.setCursorPosition ({ 0.0f, 0.0f });
    const auto cursor = pad.getCursor().getCursorPoint();

    // (3, 2) is about 3.6 pixels from the cursor's centre and so within its outer radius of 7.5.
    // The press takes hold of the cursor without moving it, hence a start with no position after
    // it.
    press (cursor + juce::Point<float> (3.0f, 2.0f));
    EXPECT_EQ (log, (std::vector<std::string> { "started" }));
    expectPointNear (pad.getCursor().getCursorPoint(), cursor);

    drag (cursor + juce::Point<float> (13.0f, 7.0f));
    // The grab offset is taken off the mouse point: (13, 7) - (3, 2) = (10, 5). Without that the
    // cursor would jump by the offset at the first step.
    expectPointNear (pad.getCursor().getCursorPoint(), cursor + juce::Point<float> (10.0f, 5.0f));
    EXPECT_EQ (log, (std::vector<std::string> { "started", "moved" }));
    expectPointNear (recorder.positions.back(), pad.getCursor().getNormalisedPoint());
    EXPECT_TRUE (warps.empty());

    // The release point, here (0, 0), does not matter: the drag ends and no further move is
    // reported.
    release ({});
    EXPECT_EQ (log, (std::vector<std::string> { "started", "moved", "ended" }));
}

TEST_F (TrianglePadTest, DragBeyondAnEdgePinsTheCursorAndWarpsThePointerOntoIt)
{
    pad.setCursorPosition ({ 0.0f, 0.0f });
    press (pad.getCursor().getCursorPoint() + juce::Point<float> (2.0f, 0.0f));

    // Far beyond the right edge: the cursor lands on the edge's nearest point.
    drag ({ 300.0f, 100.0f });
    const auto pinned = pad.getCursor().getCursorPoint();
    const juce::Line<float> rightEdge ({ 213.122f, 182.464f }, { 115.390f, 13.264f });
    juce::Point<float> nearest;
    // The grab offset of (2, 0) turns the mouse x of 300 into 298. The nearest point on the edge
    // is about (198.6, 157.4), and the tolerance of 0.7 lets the pinned cursor lie slightly off
    // the exact line.
    rightEdge.getDistanceFromPoint ({ 298.0f, 100.0f }, nearest);
    expectPointNear (pinned, nearest, 0.7f);
    ASSERT_EQ (recorder.positions.size(), 1u);
    // On the right edge x would ideally be 1, but truncating the pixel x can lower it a little.
    EXPECT_GT (recorder.positions[0].x, 0.97f);
    EXPECT_NEAR (recorder.positions[0].y, 2.0f * (pinned.y - 13.264f) / 169.2f - 1.0f, 0.001f);

    // The hidden pointer moves onto the cursor, in screen coordinates (the pad sits at 40, 30).
    ASSERT_EQ (warps.size(), 1u);
    EXPECT_EQ (warps[0], pinned.roundToInt() + juce::Point<int> (40, 30));
    EXPECT_TRUE (pad.getCursor().getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NoCursor));

    // The pin dropped the grab offset: the next step puts the cursor right under the mouse.
    drag ({ 120.0f, 120.0f });
    // With the old offset of 2 still in force, x would be 118.
    expectPointNear (pad.getCursor().getCursorPoint(), { 120.0f, 120.0f });
    EXPECT_EQ (warps.size(), 1u);

    // Beyond the base, with the warp disabled: pinned, but the pointer stays where it is.
    pad.disablePointerWarp();
    EXPECT_FALSE (pad.getCursor().isPointerWarpEnabled());
    drag ({ 100.0f, 260.0f });
    EXPECT_NEAR (pad.getCursor().getCursorPoint().y, 182.464f, 0.7f);
    EXPECT_NEAR (pad.getCursor().getCursorPoint().x, 100.0f, 0.7f);
    EXPECT_FLOAT_EQ (recorder.positions.back().y, 1.0f);
    EXPECT_EQ (warps.size(), 1u);

    release ({ 100.0f, 260.0f });
    EXPECT_EQ (log, (std::vector<std::string> { "started", "moved", "moved", "moved", "ended" }));
}

TEST_F (TrianglePadTest, PressOutsideAndOffTheCursorStartsNothingButItsReleaseStillEnds)
{
    pad.setCursorPosition ({ 0.0f, 0.0f });
    const auto cursor = pad.getCursor().getCursorPoint();

    // (5, 5) misses both the triangle and the cursor's disc, so no drag begins, and the next move
    // is ignored although (100, 100) is inside.
    press ({ 5.0f, 5.0f });
    drag ({ 100.0f, 100.0f });
    EXPECT_TRUE (log.empty());
    EXPECT_FALSE (pad.getCursor().isDragging());
    expectPointNear (pad.getCursor().getCursorPoint(), cursor);

    release ({ 100.0f, 100.0f });
    // An end arrives with no start before it, so a listener must be able to take an unpaired end.
    EXPECT_EQ (log, (std::vector<std::string> { "ended" }));

    // Just outside the left edge but on the cursor's disc: a grab.
    pad.setCursorPosition ({ -1.0f, 1.0f });
    press (pad.getCursor().getCursorPoint() + juce::Point<float> (-4.0f, 0.0f));
    EXPECT_EQ (log.back(), "started");
    EXPECT_TRUE (pad.getCursor().isDragging());
}

TEST_F (TrianglePadTest, ListenersAreCalledNewestFirstOnceEachAndMayBeRemovedDuringACall)
{
    Recorder second (log, "second ");
    pad.addListener (&second);
    // Adding the same listener again, or a null one, leaves the list as it is: the press below
    // gives one entry per listener and callback.
    pad.addListener (&second);
    pad.addListener (nullptr);

    press ({ 100.0f, 150.0f });
    EXPECT_EQ (log, (std::vector<std::string> { "second started", "started", "second moved", "moved" }));
    release ({});

    // The newest listener removes the older one while it is told of a start.
    log.clear();
    // The pad is in the middle of its start calls here, with the older recorder still to come.
    // That recorder must receive neither this start nor the position that follows.
    second.onStarted = [this] { pad.removeListener (&recorder); };
    press ({ 130.0f, 160.0f });
    EXPECT_EQ (log, (std::vector<std::string> { "second started", "second moved" }));

    // The local recorder is destroyed before the pad, so it has to leave the list within the test.
    // The release then finds no listener and the last entry stays the same.
    pad.removeListener (&second);
    pad.removeListener (nullptr);
    release ({});
    EXPECT_EQ (log.back(), "second moved");
}

TEST_F (TrianglePadTest, DrawsTheCursorWhereTheValuesPutIt)
{
    pad.setCursorPosition ({ 0.5f, 0.5f }); // (152.039, 140.164)
    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = render (pad, scale);
        // Converts pad coordinates to device pixels: x = 152.2 reads column 152 at scale 1 and
        // column 304 at scale 2.
        const auto at = [&] (float x, float y) {
            return image.getPixelAt (static_cast<int> (x * scale), static_cast<int> (y * scale));
        };
        EXPECT_TRUE (widget_test::colourNear (at (152.2f, 140.3f), juce::Colours::white, 8)); // the dot
        EXPECT_GT (at (152.2f, 140.3f).getAlpha(), 240);
        EXPECT_TRUE (widget_test::colourNear (at (159.55f, 140.3f), juce::Colours::white, 40)); // the ring, 7.5 px out
        // 156 is about 4 pixels from the centre, beyond the dot's radius of 2.7 and short of the
        // ring at 7.5.
        EXPECT_FALSE (widget_test::colourNear (at (156.0f, 140.3f), juce::Colours::white, 40)); // between ring and dot
        EXPECT_FALSE (widget_test::colourNear (at (115.4f, 97.9f), juce::Colours::white, 40));  // where it was not
    }
}

TEST_F (TrianglePadTest, BackgroundOutlineLiesOnThePathForEitherPictureAndBothSizes)
{
    const struct
    {
        bool nello;
        int width, height;
    } cases[] = { { false, 228, 204 }, { true, 228, 204 }, { true, 316, 282 } };

    for (const auto& c : cases)
    {
        TrianglePad background (c.nello);
        background.setSize (c.width, c.height);
        background.setCursorPosition ({ -1.0f, -1.0f }); // out of the way, on the apex
        background.getCursor().setVisible (false);
        const auto points = vertices (background.getTrianglePath());
        ASSERT_EQ (points.size(), 3u);
        // The centroid lies inside the triangle, so the direction from an edge point to it leads
        // inwards and the opposite one outwards.
        const juce::Point<float> centre ((points[0].x + points[1].x + points[2].x) / 3.0f,
                                         (points[0].y + points[1].y + points[2].y) / 3.0f);

        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (std::string (c.nello ? "nello " : "plain ") + std::to_string (c.width) + " at "
                          + std::to_string (scale));
            const auto image = render (background, scale);
            const auto at = [&] (juce::Point<float> p) {
                return image.getPixelAt (static_cast<int> (p.x * scale), static_cast<int> (p.y * scale));
            };
            // Accepts a fairly opaque cyan: strong green and blue with little red. The limits
            // leave room for blending at the line's edges.
            const auto isOutline = [] (juce::Colour px) {
                return px.getAlpha() > 120 && px.getGreen() > 150 && px.getBlue() > 150 && px.getRed() < 90;
            };
            // Within one device pixel of the path, across the edge.
            const auto outlineNear = [&] (juce::Point<float> p, juce::Point<float> normal) {
                return isOutline (at (p)) || isOutline (at (p + normal / scale)) || isOutline (at (p - normal / scale));
            };

            for (std::size_t edge = 0; edge < 3; ++edge)
                for (const auto t : { 0.2f, 0.45f, 0.7f })
                {
                    // Samples at 20, 45 and 70 percent of an edge, away from the corners. The
                    // modulo closes the ring: edge 2 runs from the apex back to the first point.
                    const auto onPath = points[edge] + (points[(edge + 1) % 3] - points[edge]) * t;
                    const auto towardsCentre = (centre - onPath) / centre.getDistanceFrom (onPath);
                    EXPECT_TRUE (outlineNear (onPath, towardsCentre))
                        << "edge " << edge << " at " << t << ": " << at (onPath).toDisplayString (true);
                    // Five pixels to either side the outline colour must be gone, so a line that
                    // is too thick or out of place fails.
                    EXPECT_FALSE (isOutline (at (onPath + towardsCentre * 5.0f)))
                        << "inside edge " << edge << " at " << t;
                    EXPECT_FALSE (isOutline (at (onPath - towardsCentre * 5.0f)))
                        << "outside edge " << edge << " at " << t;
                }
        }
    }
}
} // namespace

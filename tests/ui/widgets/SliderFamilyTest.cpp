#include "WidgetTestSupport.h"

#include "ui/UiPalette.h"
#include "ui/widgets/Knob.h"
#include "ui/widgets/LinearSlider.h"
#include "ui/widgets/RotarySlider.h"

#include <cmath>

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

constexpr float pi = juce::MathConstants<float>::pi;

// The angle of a point about the centre, clockwise from 12 o'clock, brought near reference.
float angleOf (juce::Point<float> p, juce::Point<float> centre, float reference)
{
    auto a = std::atan2 (p.x - centre.x, centre.y - p.y);
    while (a < reference - pi)
        a += 2.0f * pi;
    while (a > reference + pi)
        a -= 2.0f * pi;
    return a;
}

struct Segment
{
    juce::Point<float> first, last;
};

std::vector<Segment> segmentsOf (const juce::Path& path)
{
    std::vector<Segment> segments;
    juce::Path::Iterator it (path);
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            segments.push_back ({ { it.x1, it.y1 }, { it.x1, it.y1 } });
        else if (it.elementType == juce::Path::Iterator::lineTo)
            segments.back().last = { it.x1, it.y1 };
        else if (it.elementType == juce::Path::Iterator::quadraticTo)
            segments.back().last = { it.x2, it.y2 };
        else if (it.elementType == juce::Path::Iterator::cubicTo)
            segments.back().last = { it.x3, it.y3 };
    }
    return segments;
}

TEST (SegmentedArc, FourSegmentsWithGapsOnlyBetweenThem)
{
    const juce::Point<float> c { 30, 30 };
    const auto start = 5 * pi / 4;
    const auto end = 11 * pi / 4;
    const auto segments = segmentsOf (buildSegmentedArc (c, 20, start, end, 0.015f, 4, end));
    ASSERT_EQ (segments.size(), 4u);
    const float expected[4][2] = { { 5 * pi / 4, 13 * pi / 8 - 0.015f },
                                   { 13 * pi / 8 + 0.015f, 2 * pi - 0.015f },
                                   { 2 * pi + 0.015f, 19 * pi / 8 - 0.015f },
                                   { 19 * pi / 8 + 0.015f, 11 * pi / 4 } };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR (angleOf (segments[i].first, c, expected[i][0]), expected[i][0], 1e-3) << i;
        EXPECT_NEAR (angleOf (segments[i].last, c, expected[i][1]), expected[i][1], 1e-3) << i;
        EXPECT_NEAR (segments[i].first.getDistanceFrom (c), 20.0f, 1e-3);
    }
}

TEST (SegmentedArc, LimitCutsTheSegmentHoldingItAndCollapsesLaterOnes)
{
    const juce::Point<float> c { 0, 0 };
    const auto limit = 0.6f;
    const auto segments = segmentsOf (buildSegmentedArc (c, 10, 0, 2, 0.015f, 4, limit));
    ASSERT_EQ (segments.size(), 4u);
    EXPECT_NEAR (angleOf (segments[0].last, c, 0.5f), 0.5f - 0.015f, 1e-3); // whole: limit lies beyond it
    EXPECT_NEAR (angleOf (segments[1].last, c, limit), limit, 1e-3);        // ends at the limit
    for (size_t i = 2; i < 4; ++i)
        EXPECT_LT (segments[i].first.getDistanceFrom (segments[i].last), 1e-3f) << i; // collapsed to a point
    EXPECT_TRUE (buildSegmentedArc (c, 10, 0, 2, 0.015f, 0, 2).isEmpty());
}

class SliderFamily : public GuiTest
{
};

TEST_F (SliderFamily, KnobLayoutTextAndSettings)
{
    KnobParameterSet set;
    set.showKiloUnits = true;
    set.segmentCount = 0;
    Knob knob (set);
    knob.setSize (60, 60);

    const auto layout = knob.getLookAndFeel().getSliderLayout (knob);
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (9, 21, 42, 18));
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 60, 60));
    ASSERT_NE (getTextBoxOf (knob), nullptr);
    EXPECT_EQ (getTextBoxOf (knob)->getBounds(), layout.textBoxBounds);

    auto& lookAndFeel = dynamic_cast<KnobLookAndFeel&> (knob.getSliderLookAndFeel());
    EXPECT_EQ (lookAndFeel.getSegmentCount(), 1u); // 0 in the set draws one segment
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 99999.0);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_NEAR (knob.getRotaryParameters().startAngleRadians, 5 * pi / 4, 1e-5);
    EXPECT_NEAR (knob.getRotaryParameters().endAngleRadians, 11 * pi / 4, 1e-5);

    knob.setValue (12345.0);
    EXPECT_EQ (getTextBoxOf (knob)->getText(), "12.3k");
    knob.setShowKiloUnits (false);
    EXPECT_EQ (getTextBoxOf (knob)->getText(), "12345");
    knob.setDecimalCount (2);
    EXPECT_EQ (getTextBoxOf (knob)->getText(), "12345.00");
    knob.setShowKiloUnits (true);
    knob.setNumberOfDigits (4);
    EXPECT_EQ (getTextBoxOf (knob)->getText(), "12.35k");
    knob.setFontBodyHeight (11.0f);
    EXPECT_FLOAT_EQ (getTextBoxOf (knob)->getFont().getHeightInPoints(), 11.0f);
    knob.setSegmentCount (0);
    EXPECT_EQ (lookAndFeel.getSegmentCount(), 1u);
    knob.setSegmentCount (6);
    EXPECT_EQ (lookAndFeel.getSegmentCount(), 6u);
}

TEST_F (SliderFamily, KnobEditorOpensWithThePlainNumberAndRefusesATextThatIsNotOne)
{
    KnobParameterSet set;
    set.showKiloUnits = true;
    Knob knob (set);
    knob.setSize (60, 60);
    knob.setValue (12345.0);

    knob.mouseDoubleClick (mouseEvent (knob, { 30, 30 }, juce::ModifierKeys::leftButtonModifier, 2));
    auto* editor = getTextBoxOf (knob)->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "12345");
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 5));
    EXPECT_EQ (knob.getValue(), 12345.0); // the double click in the text box opened the editor only

    // Kept as typed, and refused whole: not read as 13 or 12.3.
    editor->setText ({});
    editor->insertTextAtCaret ("1e3-2.5x");
    EXPECT_EQ (editor->getText(), "1e3-2.5x");
    getTextBoxOf (knob)->hideEditor (false);
    EXPECT_EQ (knob.getValue(), 12345.0);
    EXPECT_EQ (getTextBoxOf (knob)->getText(), "12.3k");

    knob.mouseDoubleClick (mouseEvent (knob, { 30, 30 }, juce::ModifierKeys::leftButtonModifier, 2));
    editor = getTextBoxOf (knob)->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ({});
    editor->insertTextAtCaret ("12.3k");
    getTextBoxOf (knob)->hideEditor (false);
    EXPECT_EQ (knob.getValue(), 12345.0);
}

TEST_F (SliderFamily, KnobDoubleClickOutsideTheTextBoxResetsToZero)
{
    Knob knob (KnobParameterSet {});
    knob.setSize (60, 60);
    knob.setValue (500.0);
    knob.mouseDoubleClick (mouseEvent (knob, { 5, 5 }, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ (knob.getValue(), 0.0);
    EXPECT_EQ (getTextBoxOf (knob)->getCurrentTextEditor(), nullptr);

    // So does a single click with Alt held, anywhere; a plain click changes nothing.
    knob.setValue (500.0);
    knob.mouseDown (mouseEvent (knob, { 30, 30 }));
    knob.mouseUp (mouseEvent (knob, { 30, 30 }));
    EXPECT_EQ (knob.getValue(), 500.0);
    const auto alt = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    knob.mouseDown (mouseEvent (knob, { 30, 30 }, alt));
    knob.mouseUp (mouseEvent (knob, { 30, 30 }, alt));
    EXPECT_EQ (knob.getValue(), 0.0);
}

TEST_F (SliderFamily, KnobDrawsDiscRimAndValueArc)
{
    KnobParameterSet set;
    set.backgroundColor = juce::Colour { 0xFF202028 };
    set.fillbarThickness = 10.0f; // 6-pixel arcs on a 60-pixel knob
    Knob knob (set);
    knob.setSize (60, 60);

    // At the minimum the value arc draws nothing: the left rim (start of the arc's sweep is at
    // 7:30, so 9 o'clock lies on the arc) shows the background colour.
    knob.setValue (0.0);
    auto image = render (knob);
    EXPECT_TRUE (near (image.getPixelAt (3, 30), set.backgroundColor, 8)) << image.getPixelAt (3, 30).toString();
    EXPECT_TRUE (near (image.getPixelAt (30, 45), set.backgroundColor, 8)); // the disc

    // At the maximum the rim carries the accent gradient, bluish at the left and teal at the right.
    knob.setValue (99999.0);
    image = render (knob);
    const auto left = image.getPixelAt (3, 30);
    const auto right = image.getPixelAt (56, 30);
    EXPECT_GT (left.getBlue(), left.getGreen()) << left.toString();
    EXPECT_GT (right.getGreen(), 150) << right.toString();
    EXPECT_FALSE (near (left, set.backgroundColor, 20));

    // The needle points at the value: at the maximum (7:30 + 270 degrees = 4:30) its grey lies
    // toward the lower right, not at 12 o'clock.
    EXPECT_GT (countNear (image, { 40, 40, 14, 14 }, uiPalette::handleGrey, 40), 0);
    EXPECT_EQ (countNear (image, { 27, 2, 6, 12 }, uiPalette::handleGrey, 40), 0);
}

TEST_F (SliderFamily, KnobStrokeThicknessAndDiscInsetFollowTheFillBar)
{
    // 60 pixels wide with thickness 3: arcs 1.8 thick on radius 29.1 (x 0 to 1.8 at 9 o'clock),
    // the disc inset by 1.692 pixels (from x 1.692).
    const juce::Colour disc { 0xFF8080FF };
    KnobLookAndFeel lookAndFeel (16, 3, 0, disc);
    juce::Slider plain;
    plain.setSize (60, 60);
    const auto image = renderWith (60, 60, [&] (juce::Graphics& g) {
        lookAndFeel.drawRotarySlider (g, 0, 0, 60, 60, 1.0f, 5 * pi / 4, 11 * pi / 4, plain);
    });
    EXPECT_TRUE (near (image.getPixelAt (0, 30), uiPalette::accentGradientStart, 12))
        << image.getPixelAt (0, 30).toString();
    EXPECT_TRUE (near (image.getPixelAt (2, 30), disc, 3)) << image.getPixelAt (2, 30).toString();
    EXPECT_TRUE (near (image.getPixelAt (57, 30), disc, 3));
    EXPECT_FALSE (near (image.getPixelAt (59, 30), disc, 30));
}

TEST_F (SliderFamily, LinearSliderLayoutAndPresses)
{
    LinearSlider narrow (16, 3, 0);
    narrow.setSize (30, 20);
    auto layout = narrow.getLookAndFeel().getSliderLayout (narrow);
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 0, 30, 20));
    EXPECT_EQ (layout.sliderBounds.getWidth(), 0);

    LinearSlider slider (16, 3, 1);
    slider.setSize (134, 20);
    layout = slider.getLookAndFeel().getSliderLayout (slider);
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (100, 0, 34, 20));
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (4, 0, 92, 20));
    slider.setValue (40.0);
    EXPECT_EQ (getTextBoxOf (slider)->getText(), "40.0");

    // A press and drag on the text box leave the value alone, even right after an accepted press.
    slider.mouseDown (mouseEvent (slider, { 50, 10 }));
    slider.mouseUp (mouseEvent (slider, { 50, 10 }));
    const auto before = slider.getValue();
    slider.mouseDown (mouseEvent (slider, { 120, 10 }));
    slider.mouseDrag (mouseEvent (slider, { 10, 10 }, juce::ModifierKeys::leftButtonModifier, 1, { 120, 10 }, true));
    slider.mouseUp (mouseEvent (slider, { 10, 10 }));
    EXPECT_EQ (slider.getValue(), before);

    // A double click there opens the editor; one on the track sets 0.
    slider.mouseDoubleClick (mouseEvent (slider, { 120, 10 }, juce::ModifierKeys::leftButtonModifier, 2));
    ASSERT_NE (getTextBoxOf (slider)->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (getTextBoxOf (slider)->getCurrentTextEditor()->getText(), juce::String (before, 1));
    getTextBoxOf (slider)->hideEditor (true);
    slider.mouseDoubleClick (mouseEvent (slider, { 50, 10 }, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ (slider.getValue(), 0.0);
}

TEST_F (SliderFamily, LinearSliderDrawsTrackFillAndThumb)
{
    LinearSlider slider (16, 3, 0);
    slider.setSize (134, 20);
    slider.setValue (50.0);
    const auto image = render (slider);
    // Thumb at the middle of the 92-pixel track (x 50), fill bar to its left, grey track to its right.
    EXPECT_TRUE (near (image.getPixelAt (50, 10), uiPalette::handleGrey, 10)) << image.getPixelAt (50, 10).toString();
    const auto fill = image.getPixelAt (20, 10);
    EXPECT_GT (fill.getBlue(), 150) << fill.toString();
    // The 1-pixel track lies on the half-pixel line y 9.5 to 10.5: half of rows 9 and 10 each.
    const auto track = image.getPixelAt (80, 10);
    EXPECT_TRUE (near (track.withAlpha (1.0f), uiPalette::trackGrey, 6)) << track.toString();
    EXPECT_NEAR (track.getAlpha(), 128, 10);
    EXPECT_EQ (image.getPixelAt (80, 6).getAlpha(), 0);
}

TEST_F (SliderFamily, RotarySliderSettingsAndDrawing)
{
    RotarySlider slider ("gain");
    slider.setSize (50, 50);
    EXPECT_EQ (slider.getName(), "gain");
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (slider.getWantsKeyboardFocus());
    EXPECT_NEAR (slider.getRotaryParameters().startAngleRadians, 3.5953784f, 1e-6);
    EXPECT_EQ (slider.getMaximum(), 1.0);

    slider.setValue (1.0);
    auto image = render (slider);
    // The disc is black at the centre; the fill colour lies on the arc at 9 o'clock.
    EXPECT_TRUE (near (image.getPixelAt (25, 25), juce::Colour { 0xFF000000 }, 3));
    EXPECT_GT (countNear (image, { 4, 20, 8, 10 }, juce::Colour { 0xFF02E9E5 }, 30), 0);
    slider.setEnabled (false);
    image = render (slider);
    EXPECT_GT (countNear (image, { 4, 20, 8, 10 }, juce::Colour { 0xFF0A8A86 }, 30), 0);
}
} // namespace

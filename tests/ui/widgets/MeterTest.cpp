#include "ui/widgets/Meter.h"

#include "ui/UiPalette.h"

#include "WidgetTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{
using namespace fenvox::fenUI;
using widget_test::pixelIs;
using widget_test::render;

void expectRectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.001f) << actual.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.001f) << actual.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.001f) << actual.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.001f) << actual.toString();
}

class MeterTest : public widget_test::WidgetTest
{
protected:
    MeterTest() { meter.setSize (19, 200); }

    Meter meter { {} };
};

TEST_F (MeterTest, BarShapesOnANineteenByTwoHundredMeter)
{
    const auto area = meter.getBarArea();
    EXPECT_EQ (area, juce::Rectangle<float> (5.0f, 5.0f, 9.0f, 190.0f));

    const struct
    {
        float proportion;
        juce::Rectangle<float> body, end;
    } cases[] = {
        { 1.0f, { 5.0f, 5.0f, 9.0f, 185.5f }, { 5.0f, 186.0f, 9.0f, 9.0f } },
        { 0.5f, { 5.0f, 100.0f, 9.0f, 90.5f }, { 5.0f, 186.0f, 9.0f, 9.0f } },
        // Below the rounded end's height: no body, and a flatter half ellipse as high as the fill.
        { 0.01f,
          { 5.0f, 190.5f, 9.0f, 0.0f },
          { 5.0f + 4.5f - std::sqrt (4.5f * 4.5f - 2.6f * 2.6f), 191.2f, 2.0f * std::sqrt (4.5f * 4.5f - 2.6f * 2.6f),
            3.8f } },
        { 0.0f, { 5.0f, 190.5f, 9.0f, 0.0f }, { 9.5f, 195.0f, 0.0f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.proportion);
        expectRectNear (Meter::barBody (area, c.proportion), c.body);
        expectRectNear (Meter::barEndBox (area, c.proportion), c.end);
    }
    EXPECT_NEAR (Meter::barEndBox (area, 0.01f).getX(), 5.827f, 0.001f);
    EXPECT_NEAR (Meter::barEndBox (area, 0.01f).getWidth(), 7.346f, 0.001f);

    // Under 10 px the bar area is empty, centred in the bounds, and nothing shows.
    meter.setSize (8, 8);
    EXPECT_EQ (meter.getBarArea(), juce::Rectangle<float> (4.0f, 4.0f, 0.0f, 0.0f));
    meter.setLevel (1.0f);
    meter.setIndicatorLevel (1.0f);
    EXPECT_EQ (widget_test::countPixels (render (meter), [] (juce::Colour c) { return c.getAlpha() > 8; }), 0);
}

TEST_F (MeterTest, RangeAndLevelsAreClamped)
{
    // The editor's order: the back level 0 first, then the decibel range, whose top 0 is.
    meter.setBackLevel (0.0f);
    meter.setLevel (0.5f);
    meter.setIndicatorLevel (0.8f);
    meter.setRange (-60.0f, 0.0f);
    EXPECT_EQ (meter.getBackLevel(), 0.0f);
    EXPECT_EQ (meter.getLevel(), 0.0f);
    EXPECT_EQ (meter.getIndicatorLevel(), 0.0f);

    meter.setRange (-60.0f, -10.0f);
    EXPECT_EQ (meter.getBackLevel(), -10.0f);

    meter.setRange (-60.0f, 0.0f);
    const struct
    {
        float value, level, indicator;
    } cases[] = { { -30.0f, -30.0f, -30.0f }, { -75.0f, -60.0f, -75.0f }, { 6.0f, 0.0f, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        meter.setLevel (c.value);
        meter.setBackLevel (c.value);
        meter.setIndicatorLevel (c.value);
        EXPECT_EQ (meter.getLevel(), c.level);
        EXPECT_EQ (meter.getBackLevel(), c.level);
        EXPECT_EQ (meter.getIndicatorLevel(), c.indicator);
    }
    meter.setLevel (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (std::isnan (meter.getLevel()));

    meter.setLevel (-20.0f);
    for (const auto& [min, max] : { std::pair { 0.0f, 0.0f }, std::pair { 1.0f, 0.0f } })
    {
        try
        {
            meter.setRange (min, max);
            ADD_FAILURE() << "setRange (" << min << ", " << max << ") accepted";
        }
        catch (const std::exception& e)
        {
            EXPECT_EQ (std::string (e.what()), "Min values must be smaller than Max value");
        }
        EXPECT_EQ (meter.getMinimum(), -60.0f);
        EXPECT_EQ (meter.getMaximum(), 0.0f);
        EXPECT_EQ (meter.getLevel(), -20.0f);
    }
}

TEST_F (MeterTest, DrawsTheGradientBarTheBackBarAndTheIndicator)
{
    meter.setBackLevel (0.0f);
    meter.setRange (-60.0f, 0.0f);
    meter.setLevel (-30.0f);          // front bar up to y = 100
    meter.setIndicatorLevel (-15.0f); // line from y = 50.5 to 54.5

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = render (meter, scale);
        const auto px = [&] (float x, float y) {
            return juce::Point<int> (static_cast<int> (x * scale), static_cast<int> (y * scale));
        };
        const auto gradientAt = [] (float y) {
            return uiPalette::accentGradientStart.interpolatedWith (uiPalette::accentGradientEnd,
                                                                    (195.0f - y) / 190.0f);
        };

        // The front bar: opaque, in the accent gradient at its height.
        for (const auto y : { 105.0f, 150.0f, 185.0f })
        {
            const auto p = px (7.5f, y);
            EXPECT_TRUE (pixelIs (image, p.x, p.y, gradientAt (y), 10));
            EXPECT_GE (image.getPixelAt (p.x, p.y).getAlpha(), 250);
        }
        // Above the level only the back bar, at 30 % opacity; its top is the area's top.
        const auto back = image.getPixelAt (px (7.5f, 80.0f).x, px (7.5f, 80.0f).y);
        EXPECT_NEAR (back.getAlpha(), 77, 8);
        EXPECT_TRUE (pixelIs (image, px (7.5f, 6.0f).x, px (7.5f, 6.0f).y, gradientAt (6.0f), 10));
        // The rounded bottom: filled on the axis, clear at the corners.
        EXPECT_GE (image.getPixelAt (px (9.5f, 193.5f).x, px (9.5f, 193.5f).y).getAlpha(), 250);
        EXPECT_LT (image.getPixelAt (px (5.2f, 194.6f).x, px (5.2f, 194.6f).y).getAlpha(), 30);
        // Nothing outside the bar area's sides.
        EXPECT_EQ (image.getPixelAt (px (2.0f, 150.0f).x, px (2.0f, 150.0f).y).getAlpha(), 0);
        // The indicator: 4 px of cyan, centred on its level.
        EXPECT_TRUE (pixelIs (image, px (7.5f, 52.5f).x, px (7.5f, 52.5f).y, uiPalette::highlightCyan, 4));
        EXPECT_FALSE (pixelIs (image, px (7.5f, 57.5f).x, px (7.5f, 57.5f).y, uiPalette::highlightCyan, 40));
    }

    // The clip colour; an indicator above the range sits on the top edge; one at the bottom
    // of the range is not drawn.
    meter.setIndicatorColour (uiPalette::clipRed);
    meter.setIndicatorLevel (3.0f);
    auto image = render (meter);
    EXPECT_TRUE (pixelIs (image, 7, 4, uiPalette::clipRed, 4));
    EXPECT_TRUE (pixelIs (image, 7, 6, uiPalette::clipRed, 4));

    meter.setLevel (-60.0f);
    meter.setIndicatorLevel (-60.0f);
    image = render (meter);
    EXPECT_EQ (image.getPixelAt (7, 196).getAlpha(), 0);
    EXPECT_LT (image.getPixelAt (7, 150).getAlpha(), 100); // no front bar over the back bar
}
} // namespace

#include "ui/widgets/Panel.h"
#include "ui/widgets/DimmerComponent.h"

#include "WidgetTestKit.h"

#include <gtest/gtest.h>

namespace
{
using namespace fenvox::fenUI;
using widget_test::pixelIs;
using widget_test::render;

class PanelTest : public widget_test::WidgetTest
{
protected:
    static PanelParameterSet set (juce::Colour c1, juce::Colour c2, int type, float corner)
    {
        PanelParameterSet s;
        s.color1 = c1;
        s.color2 = c2;
        s.gradientType = type;
        s.cornerSize = corner;
        return s;
    }
};

TEST_F (PanelTest, LinearGradientRunsFromTheTopSlightlySlantedToTheBottom)
{
    Panel panel (set (juce::Colour (0xFFFF0000), juce::Colour (0xFF0000FF), 0, 6.0f));
    panel.setSize (200, 100);
    const auto image = render (panel);

    // The start point lies 39.26 % along the top edge, the end point 66.32 % along the bottom.
    EXPECT_TRUE (pixelIs (image, 78, 0, juce::Colour (0xFFFF0000), 16));
    EXPECT_TRUE (pixelIs (image, 132, 99, juce::Colour (0xFF0000FF), 16));
    // Along the top edge the colour already moves towards colour 2 on the right.
    EXPECT_GT (image.getPixelAt (190, 8).getBlue(), image.getPixelAt (10, 8).getBlue() + 40);
    // Rounded corners, corner size 6.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 50).getAlpha(), 255);
}

TEST_F (PanelTest, RadialGradientIsCentredWithARadiusFromTheWidth)
{
    // A 100 x 50 panel: centre (50, 25), end point (70, 70), radius about 49.2.
    Panel panel (set (juce::Colour (0xFFFFFFFF), juce::Colour (0xFF000000), 1, 0.0f));
    panel.setSize (100, 50);
    const auto image = render (panel);
    EXPECT_TRUE (pixelIs (image, 50, 25, juce::Colour (0xFFFFFFFF), 12));
    EXPECT_TRUE (pixelIs (image, 99, 25, juce::Colour (0xFF000000), 12));
    EXPECT_TRUE (pixelIs (image, 74, 25, juce::Colour (0xFF7F7F7F), 24));
    // Corner size 0 fills a plain rectangle.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 255);
}

TEST_F (PanelTest, SettersRestyleThePanel)
{
    Panel panel (set (juce::Colour (0xFF000000), juce::Colour (0xFF000000), 0, 0.0f));
    panel.setSize (100, 50);
    EXPECT_TRUE (pixelIs (render (panel), 0, 0, juce::Colour (0xFF000000), 0));

    panel.setColours ({ juce::Colour (0xFF00FF00), juce::Colour (0xFF00FF00) });
    panel.setGradientType (1);
    panel.setCornerSize (10.0f);
    EXPECT_EQ (panel.getColours().first, juce::Colour (0xFF00FF00));
    EXPECT_EQ (panel.getGradientType(), 1);
    EXPECT_EQ (panel.getCornerSize(), 10.0f);

    const auto image = render (panel);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_TRUE (pixelIs (image, 50, 25, juce::Colour (0xFF00FF00), 0));

    // A type the table does not have fills with colour 1 instead of failing.
    panel.setColours ({ juce::Colour (0xFF123456), juce::Colour (0xFFFFFFFF) });
    panel.setGradientType (7);
    EXPECT_TRUE (pixelIs (render (panel), 50, 25, juce::Colour (0xFF123456), 0));
}

TEST_F (PanelTest, DimmerCoversEverythingWithTranslucentDarkGrey)
{
    DimmerComponent dimmer;
    dimmer.setSize (40, 30);
    const auto image = render (dimmer);
    EXPECT_EQ (widget_test::countPixels (image, [] (juce::Colour c) { return c.getARGB() == 0xC2222222; }), 40 * 30);
}
} // namespace

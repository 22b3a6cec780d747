/*
 * Checks the embedded SVG pictures and the buttons, toggles, logos, filter icons and resize corner
 * that draw them. The first test proves that each listed picture exists, parses and fills its view
 * box, and the later ones build on that when they sample pixels at fixed places. Widgets are
 * rendered anew after a change of state, size or text, and single pixels, mean colours or pixel
 * counts are compared. The last test covers lifetimes: widgets own their look-and-feel and must be
 * destroyed without leaving a pointer to it.
 */
#include "ui/FontRegistry.h"
#include "ui/UiPalette.h"
#include "ui/widgets/DrawableButton.h"
#include "ui/widgets/FilterIcon.h"
#include "ui/widgets/Logo.h"
#include "ui/widgets/PictureButtonLookAndFeels.h"
#include "ui/widgets/PictureComponent.h"
#include "ui/widgets/ResizableCorner.h"
#include "ui/widgets/TextToggle.h"
#include "ui/widgets/ToggleButton.h"
#include "ui/widgets/ToggleLookAndFeels.h"

#include "WidgetTestKit.h"

#include <NelloResources.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace fenvox::fenUI;
using widget_test::colourNear;
using widget_test::isOpaque;
using widget_test::meanColour;
using widget_test::pixelIs;
using widget_test::render;

// The colours of the normal, hover and click pictures. The picture button tests and the disclosure
// triangle test share them, so recolouring the pictures means changing these too.
const juce::Colour normalGrey { 0xFFA7B4B6 }, hoverCyan { 0xFF00FFFE }, pressedCyan { 0xFF00CCCB };

class PictureWidgetsTest : public widget_test::WidgetTest
{
};

TEST_F (PictureWidgetsTest, EveryPictureIsEmbeddedUnderItsNameAndFillsItsViewBox)
{
    const struct
    {
        const char* name;
        // In view box units; compared with the SVG's own viewBox text and with the bounds of the
        // parsed drawing.
        float width, height;
    } pictures[] = {
        { "cogIcon_svg", 12, 12 },
        { "cogIcon_hover_svg", 12, 12 },
        { "cogIcon_click_svg", 12, 12 },
        { "crossButton_svg", 14, 14 },
        { "crossButton_hover_svg", 14, 14 },
        { "crossButton_click_svg", 14, 14 },
        { "musicNoteButton_svg", 12, 12 },
        { "musicNoteButton_hover_svg", 12, 12 },
        { "musicNoteButton_click_svg", 12, 12 },
        { "leftArrowButton_svg", 14, 12 },
        { "leftArrowButton_hover_svg", 14, 12 },
        { "leftArrowButton_click_svg", 14, 12 },
        { "rightArrowButton_svg", 14, 12 },
        { "rightArrowButton_hover_svg", 14, 12 },
        { "rightArrowButton_click_svg", 14, 12 },
        { "linkIcon_svg", 8, 8 },
        { "linkIcon_hover_svg", 8, 8 },
        { "linkIcon_click_svg", 8, 8 },
        { "check_svg", 14, 14 },
        { "disclosureTriangleUp_svg", 7, 6 },
        { "disclosureTriangleUp_hover_svg", 7, 6 },
        { "disclosureTriangleUp_click_svg", 7, 6 },
        { "disclosureTriangleDown_svg", 7, 6 },
        { "disclosureTriangleDown_hover_svg", 7, 6 },
        { "disclosureTriangleDown_click_svg", 7, 6 },
        { "powerButton_on_svg", 6, 6 },
        { "powerButton_off_svg", 6, 6 },
        { "visualizerToggle_on_svg", 75, 20 },
        { "visualizerToggle_off_svg", 75, 20 },
        { "bellFilterIcon_svg", 12, 6 },
        { "highShelfFilterIcon_svg", 12, 6 },
        { "lowShelfFilterIcon_svg", 12, 6 },
        { "fennickPictureLogo_svg", 9, 12 },
        { "fennickTextLogo_svg", 60, 24 },
        { "ostraneLogo_svg", 76, 24 },
        { "ostraneNelloLogo_svg", 122, 16 },
        { "taviLogo_svg", 69, 24 },
        { "fnLogoHeader_svg", 133, 22 },
        { "resizableCorner_svg", 8, 8 },
        { "triangle_svg", 222, 196 },
        { "triangle_nello_svg", 228, 204 },
    };
    for (const auto& p : pictures)
    {
        SCOPED_TRACE (p.name);
        int size = 0;
        // size is filled in by the call and is needed below, because the data is read by length.
        const auto* data = fenvox::resources::getNamedResource (p.name, size);
        // ASSERT rather than EXPECT, as the lines below use the pointer. It leaves the whole test,
        // so pictures later in the table are not checked after a missing one.
        ASSERT_NE (data, nullptr);

        // Vector only, and parsed by the framework without falling back to the empty picture.
        const auto text = juce::String::fromUTF8 (data, size);
        // An "<image" element would embed a raster picture, which would blur when scaled.
        EXPECT_FALSE (text.contains ("<image"));
        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        const auto picture = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (picture, nullptr);

        // The placements fit the view box, so the drawn shapes must neither fall short of it
        // nor spill over it, and something must show.
        EXPECT_EQ (xml->getStringAttribute ("viewBox"),
                   "0 0 " + juce::String (p.width) + " " + juce::String (p.height));
        // An exact comparison, so even a shape that reaches slightly past the view box fails.
        EXPECT_EQ (picture->getDrawableBounds(), juce::Rectangle<float> (0, 0, p.width, p.height));
        // Four pixels per unit give even the smallest pictures, 6 x 6 units, an image of 24 x 24
        // px. The image starts cleared, so any alpha comes from the picture.
        juce::Image image (juce::Image::ARGB, static_cast<int> (p.width * 4), static_cast<int> (p.height * 4), true,
                           juce::SoftwareImageType());
        {
            // The inner scope ends the graphics context before the pixels are counted, so no
            // drawing can still be pending.
            juce::Graphics g (image);
            picture->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
        }
        EXPECT_GT (widget_test::countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 128; }), 0);
    }
}

template <typename LookAndFeel>
struct PictureButtonCase
{
    using Button = internal::DrawableButton<LookAndFeel>;
};

// A separate fixture template, because typed tests need one. GoogleTest runs each test of this
// suite once for each look-and-feel in the type list.
template <typename T>
class PictureButtonTest : public widget_test::WidgetTest
{
};

using PictureButtonTypes = ::testing::Types<internal::CogButtonLookAndFeel,
                                            internal::CrossButtonLookAndFeel,
                                            internal::MusicNoteButtonLookAndFeel,
                                            internal::LeftArrowButtonLookAndFeel,
                                            internal::RightArrowButtonLookAndFeel,
                                            internal::IconLinkButtonLookAndFeel>;
// Has to follow the fixture and come before the first TYPED_TEST. A new picture button is covered
// by adding its look-and-feel to the type list.
TYPED_TEST_SUITE (PictureButtonTest, PictureButtonTypes);

// One body serves six buttons because their pictures use the same three colours. Only the colour
// is compared, so a picture with the wrong shape would not show up here.
TYPED_TEST (PictureButtonTest, ShowsThePressedPictureWhenDownElseHoverElseNormal)
{
    internal::DrawableButton<TypeParam> button (juce::String(), juce::DrawableButton::ImageFitted);
    // The button must use the look-and-feel it owns, not the default one or a parent's.
    EXPECT_EQ (&button.getLookAndFeel(), &button.getOwnedLookAndFeel());
    button.setSize (30, 30);

    // Renders again on each call, so it sees the state set just before. Averaging only the opaque
    // pixels keeps the empty surroundings and the soft edges out of the mean.
    const auto drawnColour = [&button] {
        const auto image = render (button);
        return meanColour (image, image.getBounds(), isOpaque);
    };
    EXPECT_TRUE (colourNear (drawnColour(), normalGrey, 3));
    button.setState (juce::Button::buttonOver);
    EXPECT_TRUE (colourNear (drawnColour(), hoverCyan, 3));
    // Down is also over; the pressed picture wins.
    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (colourNear (drawnColour(), pressedCyan, 3));
}

TEST_F (PictureWidgetsTest, PicturesCoverOrStretchToTheButton)
{
    // Covering keeps proportions: a square picture on a wide button spills over top and bottom,
    // so the arrow's tip reaches the same place; stretched, the music note fills the width.
    internal::DrawableButton<internal::LeftArrowButtonLookAndFeel> arrow;
    // The picture is 14 x 12 units, so covering 28 px of width takes a scale of 2 and makes it 24
    // px high on a 12 px button.
    arrow.setSize (28, 12);
    const auto arrowImage = render (arrow);
    const auto arrowPixels = widget_test::countPixels (arrowImage, [] (juce::Colour c) { return c.getAlpha() > 128; });

    internal::DrawableButton<internal::MusicNoteButtonLookAndFeel> note;
    // Four times as wide as the 12 x 12 picture, while the height stays the same.
    note.setSize (48, 12);
    const auto noteImage = render (note);
    int rightmost = 0;
    for (int y = 0; y < noteImage.getHeight(); ++y)
        for (int x = 0; x < noteImage.getWidth(); ++x)
            if (noteImage.getPixelAt (x, y).getAlpha() > 128)
                rightmost = std::max (rightmost, x);
    // Stretched, the flag ends at 10.2 * 4 = 40.8 px. Merely fitted and centred, it would end at
    // 18 + 10.2 = 28.2 px, so 36 separates the two.
    EXPECT_GT (rightmost, 36); // the flag ends at 10.2 of 12 units, stretched to 48 px
    EXPECT_GT (arrowPixels, 0);
}

// At 40 px the box is inset by 1.375 px on each side, which leaves 40 - 2.75 = 37.25 px. The
// sampled columns and the middle half below follow from these numbers and change with the size.
TEST_F (PictureWidgetsTest, CheckBoxOutlinesTheInsetBoxOrFillsItWithTheCheckInTheMiddle)
{
    internal::ToggleButton<internal::CheckBoxLookAndFeel> box;
    box.setSize (40, 40);
    EXPECT_EQ (box.getLookAndFeel().findColour (juce::ToggleButton::tickColourId), juce::Colour (0xFF101012));

    // Unticked: a thin light-grey outline 1.375 px in, nothing else.
    auto image = render (box);
    EXPECT_EQ (image.getPixelAt (0, 20).getAlpha(), 0);
    EXPECT_TRUE (pixelIs (image, 1, 20, uiPalette::lightGrey, 2));
    // Coverage of three quarters gives an alpha of at most about 191, so a limit of 230 tells the
    // thin line from a full pixel.
    EXPECT_LT (image.getPixelAt (1, 20).getAlpha(), 230); // 0.75 px of the pixel
    EXPECT_EQ (image.getPixelAt (3, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0);

    // Ticked: the inset box filled; the dark check only inside its middle half.
    box.setToggleState (true, juce::dontSendNotification);
    image = render (box);
    // The check colour has a green value of 0x10 and the fill one of 0xF0, so a limit of 80 parts
    // them clearly. The alpha test drops transparent pixels, which would otherwise count as dark.
    const auto isCheck = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getGreen() < 80; };
    // Rounded outwards to whole pixels, so that the check's soft edge pixels still count as
    // inside.
    const juce::Rectangle<int> middleHalf (10, 10, 20, 20); // (1.375 + 37.25 / 4) = 10.69 to 29.31
    int checkInside = 0, checkOutside = 0;
    // Starts and ends 2 px in, past the box's edge at 1.375, so each visited pixel lies within the
    // filled box.
    for (int y = 2; y < 38; ++y)
        for (int x = 2; x < 38; ++x)
            (middleHalf.contains (x, y) ? checkInside : checkOutside) += isCheck (image.getPixelAt (x, y)) ? 1 : 0;
    EXPECT_GT (checkInside, 20);
    EXPECT_EQ (checkOutside, 0);
    EXPECT_TRUE (pixelIs (image, 5, 20, juce::Colour (0xFF19F0E6), 2));
    EXPECT_EQ (image.getPixelAt (0, 20).getAlpha(), 0);

    // Whatever position and size it is given, the tick box draws over the whole component.
    juce::Image direct (juce::Image::ARGB, 40, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (direct);
        // The area given is a 5 x 5 px box near the top right, far from the real one. If it were
        // used, the comparison below would fail.
        box.getLookAndFeel().drawTickBox (g, box, 30.0f, 2.0f, 5.0f, 5.0f, true, true, false, false);
    }
    // Compares with the last rendering above, which is ticked and in the normal state like this
    // call. ASSERT stops at the first differing pixel instead of reporting up to 1600.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (direct.getPixelAt (x, y).getARGB(), image.getPixelAt (x, y).getARGB()) << x << ", " << y;
}

// The size is ten times the 7 x 6 unit picture. A triangle pointing up is wide at the bottom and
// one pointing down is wide at the top, so one point near each left corner tells them apart.
TEST_F (PictureWidgetsTest, DisclosureTrianglePointsUpWhileOnAndDownWhileOff)
{
    internal::ToggleButton<internal::DisclosureTriangleLookAndFeel> triangle;
    triangle.setSize (70, 60);
    const auto lowLeft = [&] { return render (triangle).getPixelAt (10, 48); };
    const auto highLeft = [&] { return render (triangle).getPixelAt (10, 12); };

    EXPECT_EQ (lowLeft().getAlpha(), 0);
    EXPECT_TRUE (colourNear (highLeft(), normalGrey, 3));

    triangle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (colourNear (lowLeft(), normalGrey, 3));
    EXPECT_EQ (highLeft().getAlpha(), 0);
    triangle.setState (juce::Button::buttonOver);
    EXPECT_TRUE (colourNear (lowLeft(), hoverCyan, 3));
    triangle.setState (juce::Button::buttonDown);
    EXPECT_TRUE (colourNear (lowLeft(), pressedCyan, 3));
    // The button is still held down here, so the direction must change while the pressed colour
    // stays: toggle state and mouse state choose the picture independently.
    triangle.setToggleState (false, juce::dontSendNotification);
    EXPECT_TRUE (colourNear (highLeft(), pressedCyan, 3));
}

// One combination of toggle state and mouse state, with the colour expected for it.
struct SchemeCase
{
    bool on;
    juce::Button::ButtonState state;
    juce::uint32 colour;
};

// Two toggle states times three mouse states. The power button and the outlined text toggle are
// both tested against this table, so a changed colour must hold for both.
const SchemeCase schemeCases[] = {
    { true, juce::Button::buttonNormal, 0xFF00FFFE }, { true, juce::Button::buttonOver, 0xFF8CFFFE },
    { true, juce::Button::buttonDown, 0xFF00CCCB },   { false, juce::Button::buttonNormal, 0xFF42464C },
    { false, juce::Button::buttonOver, 0xFF686E77 },  { false, juce::Button::buttonDown, 0xFF35383D },
};

TEST_F (PictureWidgetsTest, PowerButtonFillsItsPlateInTheSixColourScheme)
{
    internal::ToggleButton<internal::PowerButtonLookAndFeel> power;
    power.setSize (28, 20);
    for (const auto& c : schemeCases)
    {
        // Names the row by its colour when a check fails, as each row has a different one.
        SCOPED_TRACE (juce::Colour (c.colour).toString().toStdString());
        power.setToggleState (c.on, juce::dontSendNotification);
        power.setState (c.state);
        const auto image = render (power);
        EXPECT_TRUE (pixelIs (image, 4, 10, juce::Colour (c.colour), 1));
        EXPECT_TRUE (pixelIs (image, 26, 1, juce::Colour (c.colour), 1)); // square right corner
        EXPECT_LT (image.getPixelAt (1, 1).getAlpha(), 128);              // rounded left corner
        EXPECT_EQ (image.getPixelAt (4, 0).getAlpha(), 0);                // 1 px in
        // The symbol sits on the plate's middle.
        EXPECT_FALSE (pixelIs (image, 14, 7, juce::Colour (c.colour), 30));
    }
}

// Heights are in points. withPointHeight returns a changed copy, so the registry's font keeps its
// size for the other users.
juce::Font toggleFont (float height = 12.0f)
{
    return getHeeboMediumTypeface().withPointHeight (height);
}

// Builds the look-and-feel with both texts and its font first, since the toggle takes it
// ready-made. The template argument decides the style, and the rest is the same for the three text
// toggles tested below.
template <typename LookAndFeel>
std::unique_ptr<internal::TextToggle<LookAndFeel>>
makeTextToggle (const juce::String& on, const juce::String& off, float height = 12.0f)
{
    // Ownership of the look-and-feel passes to the toggle, so tests reach it only through
    // getTextToggleLookAndFeel and only while the toggle lives.
    return std::make_unique<internal::TextToggle<LookAndFeel>> (
        std::make_unique<LookAndFeel> (on, off, toggleFont (height)));
}

TEST_F (PictureWidgetsTest, OutlinedTextToggleStrokesItsOutlineAndTextInTheSchemeColour)
{
    auto toggle = makeTextToggle<internal::OutlineTextButtonLookAndFeel> ("ON", "OFF");
    toggle->setSize (46, 20);
    for (const auto& c : schemeCases)
    {
        SCOPED_TRACE (juce::Colour (c.colour).toString().toStdString());
        toggle->setToggleState (c.on, juce::dontSendNotification);
        toggle->setState (c.state);
        const auto image = render (*toggle);
        EXPECT_TRUE (pixelIs (image, 1, 10, juce::Colour (c.colour), 2)); // the straight left side
        // The area stays 4 px clear of the edges, so the outline cannot add to the mean and only
        // the text is measured.
        EXPECT_TRUE (
            colourNear (meanColour (image, { 4, 4, 38, 12 }, isOpaque), juce::Colour (c.colour), 2)); // the text
        EXPECT_LT (image.getPixelAt (44, 2).getAlpha(), 100); // rounded right corner
    }
}

TEST_F (PictureWidgetsTest, TextToggleOutlinesOnlyWhileOnAndEnabledAndDimsItsTextWhenDisabled)
{
    auto toggle = makeTextToggle<internal::TextToggleLookAndFeel> ("ON", "OFF", 14.0f);
    toggle->setSize (80, 40);
    // The 2 px margin keeps the outline out, and isOpaque skips the translucent plate, which
    // leaves the text.
    const auto textBrightness = [&] {
        const auto image = render (*toggle);
        return meanColour (image, { 2, 2, 76, 36 }, isOpaque).getBrightness();
    };
    // A point on the left edge at half height, where the outline runs when there is one.
    const auto edge = [&] { return render (*toggle).getPixelAt (0, 20); };

    // Off: only the translucent plate at the edge.
    EXPECT_EQ (edge().getAlpha(), 0x32);
    EXPECT_NEAR (textBrightness(), juce::Colour (0xFF02E9E5).getBrightness(), 0.02f);

    toggle->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (pixelIs (render (*toggle), 0, 20, juce::Colour (0xFF02E9E5), 1));
    EXPECT_GE (edge().getAlpha(), 250);

    // The toggle is still on here, so the outline must vanish because of the disabling alone.
    toggle->setEnabled (false);
    EXPECT_EQ (edge().getAlpha(), 0x32);
    // Enabled, the text has a brightness of 0xE9 / 255, about 0.91; disabled, it falls to about
    // half.
    EXPECT_NEAR (textBrightness(), 0.5f, 0.02f);
}

TEST_F (PictureWidgetsTest, TextTogglesShowTheirStateTextAndTakeNewTextsInPlace)
{
    auto toggle = makeTextToggle<internal::VisualizerToggleLookAndFeel> ("SHOW", "HIDE");
    toggle->setSize (75, 20);
    // Refers to the object the toggle owns, so the setters below act on the toggle already shown,
    // without building a new one.
    auto& lookAndFeel = toggle->getTextToggleLookAndFeel();
    EXPECT_EQ (lookAndFeel.getOnText(), "SHOW");
    EXPECT_EQ (lookAndFeel.getOffText(), "HIDE");

    // The text area right of the plate's mark: its brightest pixels are the text, in the state's colour.
    const auto brightestText = [&] {
        // Soft edge pixels mix text and plate, so the brightest opaque pixel comes closest to the
        // pure text colour. If none is found, the result is transparent black, which matches
        // neither expected colour.
        const auto image = render (*toggle);
        juce::Colour best;
        for (int y = 4; y < 16; ++y)
            for (int x = 22; x < 72; ++x)
                if (const auto c = image.getPixelAt (x, y);
                    c.getAlpha() > 250 && c.getBrightness() > best.getBrightness())
                    best = c;
        return best;
    };
    EXPECT_TRUE (colourNear (brightestText(), juce::Colour (0xFF42464C), 6));
    toggle->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (colourNear (brightestText(), juce::Colour (0xFF00DAD1), 6));

    // Taken while on, as is the second rendering, so both show the same plate and text colour and
    // differ only in the text.
    const auto before = render (*toggle);
    lookAndFeel.setOnText ("ON");
    lookAndFeel.setFont (lookAndFeel.getFont().withPointHeight (8.0f));
    // Changing the height must not swap the typeface.
    EXPECT_EQ (fontNameForTypeface (lookAndFeel.getFont()), "Heebo Medium");
    const auto after = render (*toggle);
    // Two letters at 8 points cover less than four at 12. The limit of 150 lies below the text's
    // green value of 0xDA, and any equally bright part of the plate counts on both sides.
    EXPECT_LT (
        widget_test::countPixels (after, [] (juce::Colour c) { return c.getAlpha() > 250 && c.getGreen() > 150; }),
        widget_test::countPixels (before, [] (juce::Colour c) { return c.getAlpha() > 250 && c.getGreen() > 150; }));
}

TEST_F (PictureWidgetsTest, ResizeCornerDrawsOnlyItsPictureInsetByATenthOfItsWidth)
{
    // Declared outside the loop, so it outlives each corner that points to it.
    juce::Component target;
    target.setSize (200, 100);
    for (const auto size : { 10, 40 })
    {
        SCOPED_TRACE (size);
        ResizableCorner corner (&target, nullptr);
        // Must hold before the child is fetched on the next line, hence ASSERT.
        ASSERT_EQ (corner.getNumChildComponents(), 1);
        // A cached image shows that the picture is buffered and not parsed and drawn again at each
        // repaint.
        EXPECT_NE (corner.getChildComponent (0)->getCachedComponentImage(), nullptr);
        corner.setSize (size, size);
        const auto image = render (corner);
        // Gives 1 px for size 10 and 4 px for size 40. Both sizes divide evenly by ten, so the
        // whole-number division loses nothing.
        const auto inset = size / 10;
        int inside = 0, outside = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // Any alpha above zero counts, so even a faint soft edge in the margin fails the
                // test.
                const auto drawn = image.getPixelAt (x, y).getAlpha() > 0;
                const auto inMiddle = x >= inset && y >= inset && x < size - inset && y < size - inset;
                (inMiddle ? inside : outside) += drawn ? 1 : 0;
            }
        EXPECT_GT (inside, size / 2);
        EXPECT_EQ (outside, 0);
    }
}

TEST_F (PictureWidgetsTest, LogosAndIconsStretchTheirPictureToTheirBounds)
{
    const struct
    {
        // Held through the base class so that different widgets fit into one table; each is
        // destroyed with its row.
        std::unique_ptr<juce::Component> widget;
        int width, height;
    } cases[] = {
        { std::make_unique<FennickTextLogo>(), 60, 24 }, { std::make_unique<FennickPictureLogo>(), 9, 13 },
        { std::make_unique<OstraneLogo>(), 76, 24 },     { std::make_unique<OstraneNelloLogo>(), 122, 16 },
        { std::make_unique<TaviLogo>(), 69, 24 },        { std::make_unique<LowShelfFilterIcon>(), 12, 6 },
        { std::make_unique<BellFilterIcon>(), 12, 6 },   { std::make_unique<HighShelfFilterIcon>(), 12, 6 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        c.widget->setSize (c.width, c.height);
        const auto normal = render (*c.widget);
        // Only the width grows. A picture that kept its proportions would stay limited by the
        // height and show about the same ink as before.
        c.widget->setSize (c.width * 3, c.height);
        const auto wide = render (*c.widget);
        const auto opaqueCount = [] (const juce::Image& image) {
            return widget_test::countPixels (image, [] (juce::Colour px) { return px.getAlpha() > 128; });
        };
        EXPECT_GT (opaqueCount (normal), 0);
        // Stretched three times as wide: about three times the ink, not the same picture centred.
        EXPECT_GT (opaqueCount (wide), 2 * opaqueCount (normal));
    }

    // The filter icons differ: a low shelf is high on the left, a high shelf on the right.
    LowShelfFilterIcon low;
    HighShelfFilterIcon high;
    // Four times the 12 x 6 unit pictures, so the points at x = 4 and x = 44 lie one unit from the
    // left and right ends, both near the top.
    low.setSize (48, 24);
    high.setSize (48, 24);
    const auto lowImage = render (low), highImage = render (high);
    EXPECT_GT (lowImage.getPixelAt (4, 5).getAlpha(), 128);
    EXPECT_EQ (lowImage.getPixelAt (44, 5).getAlpha(), 0);
    EXPECT_GT (highImage.getPixelAt (44, 5).getAlpha(), 128);
    EXPECT_EQ (highImage.getPixelAt (4, 5).getAlpha(), 0);
}

// The inner block destroys the toggle, the check box and the cog, in that order, while the parent
// still lives. JUCE expects a component to let go of its look-and-feel before that object is
// deleted.
TEST_F (PictureWidgetsTest, WidgetsDetachTheirLookAndFeelBeforeDeletingIt)
{
    // A parent outlives its children here; each child's destruction must leave no component
    // pointing at a deleted look-and-feel (ASan would report the use).
    juce::Component parent;
    {
        internal::DrawableButton<internal::CogButtonLookAndFeel> cog;
        internal::ToggleButton<internal::CheckBoxLookAndFeel> check;
        auto toggle = makeTextToggle<internal::TextToggleLookAndFeel> ("ON", "OFF");
        parent.addAndMakeVisible (cog);
        parent.addAndMakeVisible (check);
        parent.addAndMakeVisible (*toggle);
        // The cast brings both pointers to the base type, so the comparison is about the same
        // object.
        EXPECT_EQ (&toggle->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&toggle->getTextToggleLookAndFeel()));
    }
    // JUCE takes a component out of its parent when it is destroyed, so none may remain.
    EXPECT_EQ (parent.getNumChildComponents(), 0);
    // Passes the change down through the component tree, so a child left behind would be touched
    // here.
    parent.sendLookAndFeelChange();
}
} // namespace

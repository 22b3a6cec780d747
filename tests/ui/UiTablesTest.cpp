/*
 * Checks the constant tables that the interface draws on: palette colours, embedded fonts and text
 * alignments. Fonts and alignments can be looked up in both directions, from name to value and
 * back, and the tests send entries through both. The expected rows are written out here a second
 * time, so a changed value, name or order in a table shows up. A lookup that finds nothing must
 * throw std::out_of_range with a fixed message, which expectOutOfRange() verifies.
 */
#include "ui/FontRegistry.h"
#include "ui/TextAlignment.h"
#include "ui/UiPalette.h"

#include <NelloResources.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
using namespace fenvox::fenUI;

// Requires both the exception type and its exact text. An exception of another type is not caught
// here; it leaves the function and the test framework reports it as a failure.
template <typename Call>
void expectOutOfRange (Call&& call, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "expected std::out_of_range \"" << message << "\"";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_EQ (std::string (e.what()), message);
    }
}

// The second column is alpha, red, green, blue. Each value starts with 0xFF, so a palette colour
// that became translucent would fail as well.
TEST (UiPalette, TenNamedColours)
{
    const struct
    {
        juce::Colour colour;
        juce::uint32 argb;
    } rows[] = {
        { uiPalette::darkBackground, 0xFF101011 },    { uiPalette::trackGrey, 0xFF4B4B4B },
        { uiPalette::accentTeal, 0xFF00DAD1 },        { uiPalette::accentGradientStart, 0xFF057EB7 },
        { uiPalette::accentGradientEnd, 0xFF0BBDB5 }, { uiPalette::lightGrey, 0xFFD8D8D8 },
        { uiPalette::highlightCyan, 0xFF00FFFE },     { uiPalette::handleGrey, 0xFFD6D6D6 },
        { uiPalette::disabledGrey, 0xFF42464C },      { uiPalette::clipRed, 0xFFF51804 },
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.colour.getARGB(), row.argb);
}

// One font file as linked into the program: the name its registry row must have, and the bytes
// with their length.
struct EmbeddedFont
{
    const char* registryName;
    const char* data;
    int size;
};

// The order matters. The rows are compared with the registry index by index, and "Heebo Medium" is
// also looked up as registry row 4 further down.
const EmbeddedFont embeddedFonts[] = {
    { "Lato Medium", fenvox::resources::LatoMedium_ttf, fenvox::resources::LatoMedium_ttfSize },
    { "Lato Regular", fenvox::resources::LatoRegular_ttf, fenvox::resources::LatoRegular_ttfSize },
    { "Heebo Light", fenvox::resources::HeeboLight_ttf, fenvox::resources::HeeboLight_ttfSize },
    { "Heebo Regular", fenvox::resources::HeeboRegular_ttf, fenvox::resources::HeeboRegular_ttfSize },
    { "Heebo Medium", fenvox::resources::HeeboMedium_ttf, fenvox::resources::HeeboMedium_ttfSize },
};

TEST (FontRegistry, RowsAreTheEmbeddedFontsInOrder)
{
    const auto& registry = fontRegistry();
    // Has to stop the test on a mismatch, because the loop uses registry indexes to read
    // embeddedFonts.
    ASSERT_EQ (registry.size(), std::size (embeddedFonts));
    for (std::size_t i = 0; i < registry.size(); ++i)
    {
        SCOPED_TRACE (embeddedFonts[i].registryName);
        EXPECT_EQ (registry[i].name, embeddedFonts[i].registryName);

        // The family and style that the font file itself declares, read through the framework from
        // a typeface of its own, name the registry row: the right file went under the right name.
        const auto fromData = juce::Typeface::createSystemTypefaceFor (embeddedFonts[i].data,
                                                                       static_cast<size_t> (embeddedFonts[i].size));
        ASSERT_NE (fromData, nullptr);
        EXPECT_EQ ((fromData->getName() + " " + fromData->getStyle()).toStdString(), embeddedFonts[i].registryName);

        const auto typeface = registry[i].font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), fromData->getName());
        EXPECT_EQ (typeface->getStyle(), fromData->getStyle());
        // The registry keeps its fonts at the framework's default height. Code that draws text
        // sets its own size with withPointHeight(), as the next test does.
        EXPECT_EQ (registry[i].font.getHeight(), juce::Font().getHeight());
    }
}

TEST (FontRegistry, EachFontDrawsText)
{
    for (const auto& entry : fontRegistry())
    {
        SCOPED_TRACE (entry.name);
        // Starts out fully transparent, so the alpha of a pixel afterwards tells how much of it
        // the text covers.
        juce::Image image (juce::Image::ARGB, 120, 40, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.setFont (entry.font.withPointHeight (24.0f));
            g.drawText ("Nello", image.getBounds(), juce::Justification::centred, false);
        }
        // Counts pixels that are more than half covered. Over 100 of them rules out an empty
        // picture, and fewer than 2400, half of 120 x 40, rules out a filled block.
        int covered = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                covered += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
        EXPECT_GT (covered, 100);
        EXPECT_LT (covered, image.getWidth() * image.getHeight() / 2);
    }
}

TEST (FontRegistry, LookupsByNameAndByTypeface)
{
    const auto light = typefaceForFontName ("Heebo Light");
    EXPECT_EQ (light.getTypefacePtr(), getHeeboLightTypeface().getTypefacePtr());
    EXPECT_EQ (fontNameForTypeface (light), "Heebo Light");
    // The lookup goes by the typeface behind the font, so a copy at 12 points still finds its
    // name.
    EXPECT_EQ (fontNameForTypeface (light.withPointHeight (12.0f)), "Heebo Light");
    EXPECT_EQ (fontNameForTypeface (getHeeboRegularTypeface()), "Heebo Regular");
    EXPECT_EQ (fontNameForTypeface (getHeeboMediumTypeface()), "Heebo Medium");

    // Each getter call is a new font over the one shared typeface.
    EXPECT_EQ (getHeeboMediumTypeface().getTypefacePtr(), getHeeboMediumTypeface().getTypefacePtr());
    EXPECT_EQ (fontRegistry()[4].font.getTypefacePtr(), getHeeboMediumTypeface().getTypefacePtr());

    // The Lato rows are reachable by name and map back to it.
    for (const char* name : { "Lato Medium", "Lato Regular" })
        EXPECT_EQ (fontNameForTypeface (typefaceForFontName (name)), name);
}

TEST (FontRegistry, UnknownFontsFail)
{
    // Names must match exactly: a different case, a trailing space, the family alone and the empty
    // string all fail.
    for (const char* name : { "heebo light", "Heebo Light ", "Heebo", "" })
        expectOutOfRange ([name] { (void) typefaceForFontName (name); }, "Unknown font");

    // A font of the same family made from the typeface's name is another typeface object.
    expectOutOfRange ([] { (void) fontNameForTypeface (juce::Font ("Heebo", 16.0f, juce::Font::plain)); },
                      "Unknown font");
    expectOutOfRange ([] { (void) fontNameForTypeface (juce::Font ("DejaVu Sans", 12.0f, juce::Font::plain)); },
                      "Unknown font");
    // A default font has a typeface that is not in the registry either, so it gets no name.
    expectOutOfRange ([] { (void) fontNameForTypeface (juce::Font()); }, "Unknown font");
}

TEST (TextAlignment, ThreeNamedJustifications)
{
    const struct
    {
        int flags;
        // Flags combine one horizontal bit (1 left, 2 right, 4 centred) with 32 for vertically
        // centred, which gives 33, 34 and 36. The table order is left, centre, right and does not
        // follow the numbers.
        const char* name;
    } rows[] = { { 33, "Left" }, { 36, "Center" }, { 34, "Right" } };

    ASSERT_EQ (justificationNames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (justificationNames[i].justification.getFlags(), rows[i].flags);
        EXPECT_EQ (justificationNames[i].name, rows[i].name);
        const auto found = textAlignmentForName (rows[i].name);
        EXPECT_EQ (found.justification.getFlags(), rows[i].flags);
        EXPECT_EQ (found.name, rows[i].name);
        EXPECT_EQ (nameForJustification (juce::Justification (rows[i].flags)), rows[i].name);
    }
    EXPECT_EQ (justificationNames[0].justification, juce::Justification::centredLeft);
    EXPECT_EQ (justificationNames[1].justification, juce::Justification::centred);
    EXPECT_EQ (justificationNames[2].justification, juce::Justification::centredRight);
}

TEST (TextAlignment, NamesAndValuesOutsideTheTableFail)
{
    for (const char* name : { "left", "Centre", "Right ", "Justified", "" })
        expectOutOfRange ([name] { (void) textAlignmentForName (name); }, "Unknown alignment");
    // Values have to match as a whole, not by single bits. 1 is left without vertical centring, 12
    // is centred at the top (4 + 8), and 35 and 37 carry two horizontal bits at once.
    for (const int flags : { 0, 1, 12, 35, 37 })
        expectOutOfRange ([flags] { (void) nameForJustification (juce::Justification (flags)); }, "Unknown alignment");
}
} // namespace

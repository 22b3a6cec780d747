#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

namespace fenvox::fenUI
{
/** One embedded font: its registry name (the value of every "font" key in a layout document) and
    a font over its typeface at the framework's default height. */
struct FontRegistryEntry
{
    std::string name;
    juce::Font font;
};

/** The five embedded fonts, in this order: "Lato Medium", "Lato Regular", "Heebo Light",
    "Heebo Regular", "Heebo Medium". Built on first use, thread-safely, and kept for the life of
    the module. Each embedded font has exactly one typeface object, which the registry rows and the
    Heebo getters share. */
const std::vector<FontRegistryEntry>& fontRegistry();

/** A copy of the font of the row named exactly name (case and blanks count).
    Throws std::out_of_range "Unknown font" when no row has that name. */
juce::Font typefaceForFontName (const std::string& name);

/** The name of the first row whose typeface is the very typeface object of font; the height does
    not matter. Throws std::out_of_range "Unknown font" for any other typeface. */
const std::string& fontNameForTypeface (const juce::Font& font);

/** New fonts over the shared Heebo typefaces, at the framework's default height; callers set the
    size themselves (juce::Font::withPointHeight). Safe to call from any thread. */
juce::Font getHeeboLightTypeface();
juce::Font getHeeboRegularTypeface();
juce::Font getHeeboMediumTypeface();
} // namespace fenvox::fenUI

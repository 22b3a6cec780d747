/*
 * Maps the embedded fonts to their names and back. Each typeface lives in a function-local static,
 * and both the registry and the three direct getters build their fonts from those same objects.
 * That sharing is what allows a font to be traced back to its name by comparing typeface pointers.
 */
#include "ui/FontRegistry.h"

#include <NelloResources.h>

#include <stdexcept>

namespace fenvox::fenUI
{
namespace
{
    // One function-local static per embedded font: each typeface is made once, on first request.
    const juce::Typeface::Ptr& latoMedium()
    {
        static const auto typeface = juce::Typeface::createSystemTypefaceFor (resources::LatoMedium_ttf,
                                                                              resources::LatoMedium_ttfSize);
        return typeface;
    }

    const juce::Typeface::Ptr& latoRegular()
    {
        static const auto typeface = juce::Typeface::createSystemTypefaceFor (resources::LatoRegular_ttf,
                                                                              resources::LatoRegular_ttfSize);
        return typeface;
    }

    const juce::Typeface::Ptr& heeboLight()
    {
        static const auto typeface = juce::Typeface::createSystemTypefaceFor (resources::HeeboLight_ttf,
                                                                              resources::HeeboLight_ttfSize);
        return typeface;
    }

    const juce::Typeface::Ptr& heeboRegular()
    {
        static const auto typeface = juce::Typeface::createSystemTypefaceFor (resources::HeeboRegular_ttf,
                                                                              resources::HeeboRegular_ttfSize);
        return typeface;
    }

    const juce::Typeface::Ptr& heeboMedium()
    {
        static const auto typeface = juce::Typeface::createSystemTypefaceFor (resources::HeeboMedium_ttf,
                                                                              resources::HeeboMedium_ttfSize);
        return typeface;
    }

    [[noreturn]] void throwUnknownFont()
    {
        throw std::out_of_range ("Unknown font");
    }
} // namespace

const std::vector<FontRegistryEntry>& fontRegistry()
{
    // The first call creates all five typefaces. The list then lives until the program ends, so
    // references to its entries may be kept.
    static const std::vector<FontRegistryEntry> registry {
        { "Lato Medium", juce::Font (latoMedium()) },   { "Lato Regular", juce::Font (latoRegular()) },
        { "Heebo Light", juce::Font (heeboLight()) },   { "Heebo Regular", juce::Font (heeboRegular()) },
        { "Heebo Medium", juce::Font (heeboMedium()) },
    };
    return registry;
}

juce::Font typefaceForFontName (const std::string& name)
{
    // Names must match exactly, including case and the blank. The caller gets its own juce::Font,
    // so changing its height leaves the registry alone.
    for (const auto& entry : fontRegistry())
        if (entry.name == name)
            return entry.font;
    throwUnknownFont();
}

const std::string& fontNameForTypeface (const juce::Font& font)
{
    // Only the typeface is compared, so height and other font settings play no part. A font whose
    // typeface came from elsewhere ends in the exception, even if it looks the same.
    const auto typeface = font.getTypefacePtr();
    for (const auto& entry : fontRegistry())
        if (typeface != nullptr && entry.font.getTypefacePtr() == typeface)
            return entry.name;
    throwUnknownFont();
}

juce::Font getHeeboLightTypeface()
{
    // Bypasses the registry, so this creates at most the one typeface it needs and involves no
    // lookup that could throw "Unknown font".
    return juce::Font (heeboLight());
}

juce::Font getHeeboRegularTypeface()
{
    return juce::Font (heeboRegular());
}

juce::Font getHeeboMediumTypeface()
{
    return juce::Font (heeboMedium());
}
} // namespace fenvox::fenUI

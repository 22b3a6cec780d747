#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace fenvox::offlinehost
{
/** What the host's figures share: one typeface loaded from its file (Debian's DejaVu Sans, so the
    images look the same on every machine and need no display), tick positions, axes with labels,
    and writing the image as PNG. */
class Figure
{
public:
    static juce::Font font (float height, bool bold = false);

    /** Ticks of a linear axis between low and high: multiples of 1, 2 or 5 times a power of ten,
        about `count` of them. */
    static std::vector<double> linearTicks (double low, double high, int count);

    /** Ticks of a logarithmic frequency axis: 31.5, 63, 125 Hz ... in octaves, up to high. */
    static std::vector<double> octaveTicks (double low, double high);

    /** "31.5", "63", "125", "1k", "16k": the octave bands' nominal names */
    static juce::String frequencyLabel (double hz);

    /** Tick marks and labels on the left edge (value -> y) and the bottom edge (value -> x) of a
        plot area; a null mapping leaves that axis out. Labels use `format`. */
    struct Axis
    {
        std::vector<double> ticks;
        std::function<float (double)> position;
        std::function<juce::String (double)> format;
        juce::String title;
    };
    static void drawLeftAxis (juce::Graphics& g, juce::Rectangle<int> plot, const Axis& axis);
    static void drawBottomAxis (juce::Graphics& g, juce::Rectangle<int> plot, const Axis& axis);

    /** A vertical colour scale beside a plot: `colour` maps 0 (bottom) .. 1 (top). */
    static void drawColourBar (juce::Graphics& g,
                               juce::Rectangle<int> bar,
                               const std::function<juce::Colour (float)>& colour,
                               double lowDb,
                               double highDb,
                               const juce::String& title);

    /** False when the file cannot be written. */
    static bool writePng (const juce::Image& image, const juce::File& file);

    static constexpr juce::uint32 background = 0xffffffff;
    static constexpr juce::uint32 ink = 0xff202020;
    static constexpr juce::uint32 grid = 0xffd8d8d8;
};
} // namespace fenvox::offlinehost

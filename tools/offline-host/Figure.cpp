/*
 * Works out round tick values, turns them into labels and draws them as axes or a colour scale,
 * and stores a finished image on disk. Values come first and pixels last: a caller puts ticks into
 * an Axis, and the drawing functions pass each one through that Axis's own position and format
 * functions, so whether a scale is linear or logarithmic is decided by the caller's mapping.
 * Nothing is kept between calls except the two typefaces that font caches.
 */
#include "tools/offline-host/Figure.h"

#include <cmath>

namespace fenvox::offlinehost
{
namespace
{
    juce::Typeface::Ptr loadTypeface (const char* path)
    {
        juce::MemoryBlock data;
        if (! juce::File (path).loadFileAsData (data))
            return nullptr;
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    constexpr int tickLength = 4;
} // namespace

juce::Font Figure::font (float height, bool bold)
{
    // Function-local statics: each file is read once, on the first call, and a failed load is not
    // tried again. Without the face JUCE's own font stands in, so text widths may differ.
    static const auto regular = loadTypeface ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    static const auto heavy = loadTypeface ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    const auto& face = bold ? heavy : regular;
    return face != nullptr ? juce::Font (face).withHeight (height)
                           : juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}

std::vector<double> Figure::linearTicks (double low, double high, int count)
{
    std::vector<double> ticks;
    // The negated comparison also refuses a NaN bound, and it keeps raw above zero for the
    // logarithm.
    if (! (high > low) || count < 1)
        return ticks;
    const double raw = (high - low) / count;
    const double power = std::pow (10.0, std::floor (std::log10 (raw)));
    double step = power;
    // Takes the first round step that is not below raw. For 0 to 100 with count 6, raw is 16.67
    // and power 10: 10 is too small, 20 fits, and the ticks are 0, 20 ... 100.
    for (const double factor : { 1.0, 2.0, 5.0, 10.0 })
        if (factor * power >= raw)
        {
            step = factor * power;
            break;
        }
    // The 1e-9 of a step keeps a tick lying on either bound despite rounding; values next to zero
    // become exactly 0 so that no label shows a tiny remainder.
    for (double value = std::ceil (low / step - 1e-9) * step; value <= high + 1e-9 * step; value += step)
        ticks.push_back (std::abs (value) < 1e-12 ? 0.0 : value);
    return ticks;
}

std::vector<double> Figure::octaveTicks (double low, double high)
{
    std::vector<double> ticks;
    // Starts at the exact 31.25 rather than the nominal 31.5, so that doubling lands on 125, 1000
    // and 16000.
    for (double hz = 31.25; hz <= high * 1.0001; hz *= 2.0)
        if (hz >= low * 0.9999)
            ticks.push_back (hz);
    return ticks;
}

juce::String Figure::frequencyLabel (double hz)
{
    // The octave bands' nominal names below 100 Hz.
    if (std::abs (hz - 31.25) < 0.01)
        return "31.5";
    if (std::abs (hz - 62.5) < 0.01)
        return "63";
    // One decimal is kept for kilohertz values that are not whole: 1500 gives "1.5k", 2000 gives
    // "2k".
    if (hz >= 1000.0)
        return juce::String (hz / 1000.0, std::fmod (hz, 1000.0) != 0.0 ? 1 : 0) + "k";
    return juce::String (std::round (hz));
}

void Figure::drawLeftAxis (juce::Graphics& g, juce::Rectangle<int> plot, const Axis& axis)
{
    g.setFont (font (12.0f));
    for (const auto value : axis.ticks)
    {
        const float y = axis.position (value);
        if (y < (float) plot.getY() - 0.5f || y > (float) plot.getBottom() + 0.5f)
            continue;
        g.setColour (juce::Colour (ink));
        g.drawHorizontalLine ((int) std::lround (y), (float) (plot.getX() - tickLength), (float) plot.getX());
        g.drawText (axis.format (value), plot.getX() - 60, (int) y - 7, 60 - tickLength - 2, 14,
                    juce::Justification::centredRight);
    }
    if (axis.title.isNotEmpty())
    {
        juce::GlyphArrangement title;
        title.addLineOfText (font (12.0f), axis.title, 0.0f, 0.0f);
        const auto width = title.getBoundingBox (0, -1, true).getWidth();
        // Centres the text on the origin first, because the rotation turns about that point; the
        // translation then carries it to the middle of the axis.
        title.moveRangeOfGlyphs (0, -1, -width / 2.0f, 0.0f);
        g.saveState();
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                            .translated ((float) plot.getX() - 46.0f, (float) plot.getCentreY()));
        title.draw (g);
        g.restoreState();
    }
}

void Figure::drawBottomAxis (juce::Graphics& g, juce::Rectangle<int> plot, const Axis& axis)
{
    g.setFont (font (12.0f));
    g.setColour (juce::Colour (ink));
    for (const auto value : axis.ticks)
    {
        const float x = axis.position (value);
        if (x < (float) plot.getX() - 0.5f || x > (float) plot.getRight() + 0.5f)
            continue;
        g.drawVerticalLine ((int) std::lround (x), (float) plot.getBottom(), (float) (plot.getBottom() + tickLength));
        g.drawText (axis.format (value), (int) x - 30, plot.getBottom() + tickLength + 1, 60, 14,
                    juce::Justification::centred);
    }
    if (axis.title.isNotEmpty())
        g.drawText (axis.title, plot.getX(), plot.getBottom() + 20, plot.getWidth(), 14, juce::Justification::centred);
}

void Figure::drawColourBar (juce::Graphics& g,
                            juce::Rectangle<int> bar,
                            const std::function<juce::Colour (float)>& colour,
                            double lowDb,
                            double highDb,
                            const juce::String& title)
{
    for (int y = bar.getY(); y < bar.getBottom(); ++y)
    {
        // The top row gets 1 and the bottom row 0; jmax avoids dividing by zero for a bar one
        // pixel high.
        g.setColour (colour (1.0f - (float) (y - bar.getY()) / (float) juce::jmax (1, bar.getHeight() - 1)));
        g.fillRect (bar.getX(), y, bar.getWidth(), 1);
    }
    g.setColour (juce::Colour (ink));
    g.drawRect (bar);
    g.setFont (font (12.0f));
    for (const auto db : linearTicks (lowDb, highDb, 6))
    {
        // Uses the same height - 1 span as the colour rows, so labels match their colours. An
        // empty range yields no ticks, so the division is not reached with equal bounds.
        const int y = bar.getBottom() - 1 - (int) std::lround ((db - lowDb) / (highDb - lowDb) * (bar.getHeight() - 1));
        g.drawHorizontalLine (y, (float) bar.getRight(), (float) (bar.getRight() + tickLength));
        g.drawText (juce::String ((int) db), bar.getRight() + tickLength + 2, y - 7, 40, 14,
                    juce::Justification::centredLeft);
    }
    g.drawText (title, bar.getX() - 20, bar.getY() - 20, bar.getWidth() + 40, 14, juce::Justification::centred);
}

bool Figure::writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so an old image has to go first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    // The stream buffers its output, so a failed write may show only after the flush; the status
    // is read last.
    return stream.openedOk() && png.writeImageToStream (image, stream) && (stream.flush(), stream.getStatus().wasOk());
}
} // namespace fenvox::offlinehost

/*
 * Measures how the energy of an impulse response dies away, over the whole band and per octave,
 * and draws the results of many reverbs as a grid of small plots. measure does the analysis and
 * yields an Entry; describe, draw and writePng just read entries, so a response is analysed once
 * however often it is shown. The order of the curves in an Entry ties the parts together: index 0
 * is the whole band and index c is octave c - 1, which also picks its colour in the plots and in
 * the legend.
 */
#include "tools/offline-host/DecayOverview.h"

#include "plugin/engine/Engine.h"
#include "tools/irsynth/Biquad.h"
#include "tools/irsynth/DecayAnalysis.h"
#include "tools/offline-host/Figure.h"

#include <cmath>

namespace fenvox::offlinehost
{
namespace
{
    // The plot sits inside its cell with room for text: 320 - 52 - 250 leaves 18 pixels on the
    // right, and 250 - 44 - 160 leaves 46 below for the time axis.
    constexpr int cellWidth = 320, cellHeight = 250, plotWidth = 250, plotHeight = 160;
    constexpr int plotLeft = 52, plotTop = 44, headerHeight = 44, legendHeight = 34;
    constexpr double lowestDb = -90.0;

    // Runs parallel to octaveCentresHz, from 125 Hz to 8 kHz, and needs one colour for each
    // centre. The whole band is drawn in black and has no entry here.
    const juce::uint32 bandColours[] { 0xff3b4cc0, 0xff5a8fd6, 0xff2ca02c, 0xff8c6d31,
                                       0xffe08214, 0xffd62728, 0xff9467bd };

    // Thins a curve from one value per sample to one per millisecond by picking the sample at that
    // time: at 44100 Hz the point at 1 ms is sample 44. Values stop at -100 dB, 10 dB below the
    // plot's lower edge, so a faded curve leaves the picture instead of running along its edge.
    std::vector<double> perMillisecond (const std::vector<double>& curve, double rate)
    {
        std::vector<double> points;
        for (double t = 0.0; (size_t) (t * rate) < curve.size(); t += 0.001)
            points.push_back (juce::jmax (lowestDb - 10.0, curve[(size_t) (t * rate)]));
        return points;
    }

    // Band-passes the signal between centre / sqrt 2 and centre * sqrt 2, for 1000 Hz about 707 to
    // 1414 Hz, with two high-pass and two low-pass sections in series. The filters are made anew
    // in each call, so no state carries over between channels or bands.
    std::vector<float> octaveBand (const std::vector<float>& mono, double centreHz, double rate)
    {
        std::vector<irsynth::Biquad> filters;
        for (int i = 0; i < 2; ++i)
            filters.push_back (irsynth::Biquad::highpass (centreHz / std::sqrt (2.0), rate));
        // Near or above half the sample rate a low-pass cannot be placed, so the band is then left
        // open at the top. At 22050 Hz the limit is about 9922 Hz and the 8 kHz band, whose upper
        // edge is about 11314 Hz, goes without.
        if (centreHz * std::sqrt (2.0) < 0.45 * rate)
            for (int i = 0; i < 2; ++i)
                filters.push_back (irsynth::Biquad::lowpass (centreHz * std::sqrt (2.0), rate));
        std::vector<float> band (mono.size());
        for (size_t i = 0; i < mono.size(); ++i)
        {
            double x = mono[i];
            for (auto& f : filters)
                x = f.process (x);
            band[i] = (float) x;
        }
        return band;
    }

    // The time a curve (1 ms per point) first falls below the level, or its end.
    double secondsTo (const std::vector<double>& curve, double db)
    {
        for (size_t i = 0; i < curve.size(); ++i)
            if (curve[i] < db)
                return (double) i / 1000.0;
        return (double) curve.size() / 1000.0;
    }

    juce::String seconds (double s)
    {
        return juce::String (s, 2) + " s";
    }

    void drawCell (juce::Graphics& g, juce::Rectangle<int> cell, const DecayOverview::Entry& entry)
    {
        const juce::Rectangle<int> plot (cell.getX() + plotLeft, cell.getY() + plotTop, plotWidth, plotHeight);
        // The time axis is fitted to the slowest curve: the latest time at which one falls below
        // -75 dB, plus 10 %, and at least 0.2 s. A latest time of 2 s gives an axis of 2.2 s.
        double span = 0.0;
        for (const auto& curve : entry.curvesDb)
            span = juce::jmax (span, secondsTo (curve, -75.0));
        span = juce::jmax (0.2, span * 1.1);

        auto x = [&] (double t) { return (float) plot.getX() + (float) (t / span) * (float) plot.getWidth(); };
        // Both values are negative, so the quotient grows downwards: 0 dB is the top edge, -45 dB
        // lies 80 pixels below it and -90 dB is the bottom edge.
        auto y = [&] (double db) { return (float) plot.getY() + (float) (db / lowestDb) * (float) plot.getHeight(); };

        g.setColour (juce::Colour (Figure::ink));
        g.setFont (Figure::font (14.0f, true));
        g.drawText (entry.name, plot.getX(), cell.getY() + 6, plot.getWidth(), 16, juce::Justification::centredLeft);
        g.setFont (Figure::font (12.0f));
        g.drawText ("plug-in " + seconds (entry.reportedSeconds) + ", measured T30 " + seconds (entry.measuredSeconds),
                    plot.getX(), cell.getY() + 23, plot.getWidth() + 20, 14, juce::Justification::centredLeft);

        // The grid lines and the axis labels below share these ticks, which keeps them aligned.
        const auto timeTicks = Figure::linearTicks (0.0, span, 5);
        const auto dbTicks = Figure::linearTicks (lowestDb, 0.0, 6);
        g.setColour (juce::Colour (Figure::grid));
        for (const auto t : timeTicks)
            g.drawVerticalLine ((int) std::lround (x (t)), (float) plot.getY(), (float) plot.getBottom());
        for (const auto db : dbTicks)
            g.drawHorizontalLine ((int) std::lround (y (db)), (float) plot.getX(), (float) plot.getRight());

        // The curves and the dashed line run below -90 dB, so they are clipped to the plot. The
        // state is restored before the frame and the axis labels, which lie outside it.
        g.saveState();
        g.reduceClipRegion (plot);
        // The reverb time as a line: a decay of 60 dB over the reported time.
        g.setColour (juce::Colour (0xff888888));
        const float dashes[] { 5.0f, 4.0f };
        const double start = entry.curvesDb.empty() ? 0.0 : secondsTo (entry.curvesDb.front(), -5.0);
        // From -5 to -95 dB is 90 dB, one and a half times 60 dB, hence 1.5 times the reported
        // time: for 2 s the line ends 3 s after its start.
        g.drawDashedLine ({ x (start), y (-5.0), x (start + entry.reportedSeconds * 1.5), y (-95.0) }, dashes, 2, 1.2f);
        // Counts down so that the whole band, index 0, is drawn last and lies on top of the
        // octaves.
        for (size_t c = entry.curvesDb.size(); c-- > 0;)
        {
            const auto& curve = entry.curvesDb[c];
            juce::Path path;
            for (size_t i = 0; i < curve.size() && (double) i / 1000.0 <= span; ++i)
            {
                const auto point = juce::Point<float> (x ((double) i / 1000.0), y (curve[i]));
                if (i == 0)
                    path.startNewSubPath (point);
                else
                    path.lineTo (point);
            }
            g.setColour (c == 0 ? juce::Colour (0xff000000) : juce::Colour (bandColours[c - 1]));
            g.strokePath (path, juce::PathStrokeType (c == 0 ? 2.2f : 1.2f));
        }
        g.restoreState();

        g.setColour (juce::Colour (Figure::ink));
        g.drawRect (plot.expanded (1));
        Figure::drawLeftAxis (g, plot, { dbTicks, y, [] (double db) { return juce::String ((int) db); }, "dB" });
        Figure::drawBottomAxis (
            g, plot, { timeTicks, x, [] (double t) { return juce::String (t, t < 1.0 && t != 0.0 ? 2 : 1); }, "" });
        // The bottom axis gets an empty unit, and the unit is put beside its right end here.
        g.drawText ("s", plot.getRight() + 4, plot.getBottom() + 4, 14, 14, juce::Justification::centredLeft);
    }
} // namespace

DecayOverview::Entry DecayOverview::measure (const juce::String& name,
                                             const juce::AudioBuffer<float>& response,
                                             double rate,
                                             const juce::File& reverbFile)
{
    Entry entry;
    entry.name = name;
    std::vector<std::vector<float>> channels;
    for (int channel = 0; channel < response.getNumChannels(); ++channel)
        channels.emplace_back (response.getReadPointer (channel),
                               response.getReadPointer (channel) + response.getNumSamples());

    // Channels are added as energies: the early parts of the two sides are alike and the late
    // parts are not, so adding samples would weigh the early part twice.
    auto curveOf = [&] (double centreHz) {
        std::vector<double> energy ((size_t) response.getNumSamples(), 0.0);
        for (const auto& channel : channels)
        {
            // A centre of 0 stands for the whole band, which skips the filters.
            const auto band = centreHz > 0.0 ? octaveBand (channel, centreHz, rate) : channel;
            for (size_t i = 0; i < band.size(); ++i)
                energy[i] += (double) band[i] * band[i];
        }
        std::vector<double> curve (energy.size());
        double remaining = 0.0;
        // Sums from the end, so each point holds the energy still to come and remaining ends as
        // the total. Energies 3, 1, 0 become 4, 1, 0, which the next loop turns into 0 dB, about
        // -6 dB and -100 dB.
        for (size_t i = energy.size(); i-- > 0;)
            curve[i] = remaining += energy[i];
        // Needs the finished total. The tests keep zero out of the division and the logarithm, so
        // a silent response gives a flat curve at -100 dB.
        for (auto& value : curve)
            value = remaining > 0.0 && value > 0.0 ? 10.0 * std::log10 (value / remaining) : lowestDb - 10.0;
        return perMillisecond (curve, rate);
    };

    double measuredMs = 0.0;
    // The mean of the channels' own T30 values. Without channels the loop does not run, so there
    // is no division by zero and the result stays 0.
    for (const auto& channel : channels)
        measuredMs += irsynth::measureT30Ms (channel, rate) / (double) channels.size();
    entry.measuredSeconds = measuredMs / 1000.0;
    entry.curvesDb.push_back (curveOf (0.0));
    for (const auto centre : octaveCentresHz)
        entry.curvesDb.push_back (curveOf (centre));

    // This engine processes no audio here; it is built just to be asked for its reverb time.
    const reverb::engine::Engine engine (rate, 512, reverbFile.getFullPathName().toStdString());
    entry.reportedSeconds = engine.getRt60();
    return entry;
}

juce::String DecayOverview::describe (const Entry& entry)
{
    return entry.name + ": reported " + seconds (entry.reportedSeconds) + ", measured (T30) "
           + seconds (entry.measuredSeconds);
}

juce::Image DecayOverview::draw (const std::vector<Entry>& entries, double rate)
{
    // Rounds up to whole rows: 11 entries in 5 columns give 3. An empty list still gets one blank
    // row.
    const int rows = juce::jmax (1, ((int) entries.size() + columns - 1) / columns);
    const int width = columns * cellWidth + 20;
    const int height = headerHeight + rows * cellHeight + legendHeight;
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (Figure::background));

    g.setColour (juce::Colour (Figure::ink));
    g.setFont (Figure::font (17.0f, true));
    g.drawText ("Energy decay per octave band, impulse through the plug-in (wet only, neutral decay), "
                    + juce::String (rate, 0) + " Hz",
                20, 8, width - 40, 20, juce::Justification::centredLeft);
    g.setFont (Figure::font (12.0f));
    g.drawText (
        "dashed: a decay of 60 dB in the reverb time that the plug-in reports, from the whole band's -5 dB point", 20,
        26, width - 40, 14, juce::Justification::centredLeft);

    // Fills row by row: entry 7 goes to column 2 of row 1, with its corner at x 650 and y 294.
    for (size_t i = 0; i < entries.size(); ++i)
        drawCell (g,
                  { 10 + (int) (i % columns) * cellWidth, headerHeight + (int) (i / columns) * cellHeight, cellWidth,
                    cellHeight },
                  entries[i]);

    int legendX = 20;
    const int legendY = height - legendHeight + 10;
    g.setFont (Figure::font (12.0f));
    // Runs one past the octaves because item 0 is the whole band, with the same colours and index
    // shift as the curves in drawCell.
    for (size_t c = 0; c <= octaveCentresHz.size(); ++c)
    {
        g.setColour (c == 0 ? juce::Colour (0xff000000) : juce::Colour (bandColours[c - 1]));
        g.fillRect (legendX, legendY + 5, 22, c == 0 ? 3 : 2);
        const auto hz = c == 0 ? 0.0 : octaveCentresHz[c - 1];
        const auto label = c == 0         ? juce::String ("whole band")
                           : hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + " kHz"
                                          : juce::String (hz, 0) + " Hz";
        g.setColour (juce::Colour (Figure::ink));
        g.drawText (label, legendX + 26, legendY, 90, 14, juce::Justification::centredLeft);
        legendX += 120;
    }
    return image;
}

bool DecayOverview::writePng (const std::vector<Entry>& entries, double rate, const juce::File& file)
{
    return Figure::writePng (draw (entries, rate), file);
}
} // namespace fenvox::offlinehost

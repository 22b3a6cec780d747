/*
 * Renders two audio buffers as stacked spectrogram panels with axes, title and colour bar. draw
 * asks shownSamples how much of the signals to show, lets drawPanel fill each panel pixel by
 * pixel, then puts frames, labels and axes on top. For each pixel column, drawPanel runs one FFT
 * per Resolution, and each pixel row reads its level from one of those results. A Resolution holds
 * only the spectrum of its latest analyse call, so levelDb must follow analyse for the same
 * column.
 */
#include "tools/offline-host/Spectrogram.h"

#include "tools/offline-host/Figure.h"

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace fenvox::offlinehost
{
namespace
{
    constexpr int marginLeft = 70, marginRight = 110, titleHeight = 46, labelHeight = 20, gap = 10, axisHeight = 44;

    // Windows of about 170, 85, 43 and 21 ms; each serves the rows above the previous one's limit.
    constexpr std::array<double, 4> windowSeconds { 0.171, 0.0853, 0.0427, 0.0213 };
    constexpr std::array<double, 3> windowLimitsHz { 160.0, 640.0, 2560.0 };

    /** In-place radix-2 FFT with a precomputed table of twiddle factors of its size. */
    void fftInPlace (std::vector<std::complex<float>>& data, const std::vector<std::complex<float>>& twiddles)
    {
        const auto n = data.size();
        for (size_t i = 1, j = 0; i < n; ++i)
        {
            // Adds one to j as a bit-reversed counter, carrying from the top bit down: for n = 8,
            // j runs 4, 2, 6, 1, 5, 3, 7. The stages below need their input in this order.
            auto bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1)
                j ^= bit;
            j ^= bit;
            // Each pair comes up twice, as (i, j) and as (j, i); without the test the second swap
            // would undo the first.
            if (i < j)
                std::swap (data[i], data[j]);
        }
        for (size_t length = 2; length <= n; length <<= 1)
        {
            // The table is made for the full size, so shorter stages skip through it: for n = 8
            // and length 4 the stride is 2, and entries 0 and 2 are used.
            const auto stride = n / length;
            for (size_t start = 0; start < n; start += length)
                for (size_t k = 0; k < length / 2; ++k)
                {
                    const auto a = data[start + k];
                    const auto b = data[start + k + length / 2] * twiddles[k * stride];
                    data[start + k] = a + b;
                    data[start + k + length / 2] = a - b;
                }
        }
    }

    /** One window length: Hann window, frame buffer and the bins that make each row. */
    struct Resolution
    {
        int size = 0;
        std::vector<float> window;
        float windowSum = 0.0f;
        std::vector<std::complex<float>> frame, twiddles;

        explicit Resolution (int samples)
            : size (samples), window ((size_t) samples), frame ((size_t) samples), twiddles ((size_t) samples / 2)
        {
            // The inner assignment runs first, so the sum adds the value just stored. Dividing by
            // size rather than size - 1 makes the window periodic, and its sum comes to size / 2.
            for (int i = 0; i < size; ++i)
                windowSum += window[(size_t) i] = 0.5f - 0.5f * std::cos (6.2831853f * (float) i / (float) size);
            for (size_t k = 0; k < twiddles.size(); ++k)
                twiddles[k] = std::polar (1.0f, (float) (-6.283185307179586 * (double) k / (double) size));
        }

        // Leaves the spectrum of the weighted samples around centre in frame, replacing the
        // previous one. Positions before the start or past the end of mono count as silence, so
        // centre may lie near an edge.
        void analyse (const std::vector<float>& mono, int centre)
        {
            const int start = centre - size / 2;
            for (int i = 0; i < size; ++i)
            {
                const int at = start + i;
                frame[(size_t) i] = { at >= 0 && at < (int) mono.size() ? window[(size_t) i] * mono[(size_t) at] : 0.0f,
                                      0.0f };
            }
            fftInPlace (frame, twiddles);
        }

        /** dB of the strongest bin between the two frequencies (the nearest bin when none lies between). */
        float levelDb (double lowHz, double highHz, double rate) const
        {
            // Bin 0, the DC term, is left out; size / 2 is the Nyquist bin. At 44100 Hz and size
            // 8192, a row from 20 to 20.65 Hz spans bins 3.72 to 3.84: first becomes 4, floor
            // gives 3, and the clamp raises last to 4, so one bin is still read.
            const int first = juce::jlimit (1, size / 2, (int) std::ceil (lowHz / rate * size));
            const int last = juce::jlimit (first, size / 2, (int) std::floor (highHz / rate * size));
            float peak = 0.0f;
            for (int bin = first; bin <= last; ++bin)
                peak = juce::jmax (peak, std::abs (frame[(size_t) bin]));
            // A sine of amplitude A at a bin's centre peaks at A * windowSum / 2, so this scaling
            // gives A back and a full-scale sine reads 0 dB.
            const float magnitude = 2.0f * peak / windowSum;
            return magnitude > 0.0f ? 20.0f * std::log10 (magnitude) : Spectrogram::floorDb;
        }
    };

    // Averages the channels and pads with zeros up to length, so that the shorter of the two
    // signals still fills the shared time axis.
    std::vector<float> monoOf (const juce::AudioBuffer<float>& signal, int length)
    {
        std::vector<float> mono ((size_t) length, 0.0f);
        const int channels = signal.getNumChannels();
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < juce::jmin (length, signal.getNumSamples()); ++i)
                mono[(size_t) i] += signal.getSample (channel, i) / (float) channels;
        return mono;
    }

    // Rows step by equal ratios from lowestHz at row 0 to the Nyquist frequency at row == rows: at
    // 44100 Hz with 220 rows, row 110 is about 664 Hz.
    double rowFrequency (double row, int rows, double nyquist)
    {
        return Spectrogram::lowestHz * std::pow (nyquist / Spectrogram::lowestHz, row / rows);
    }

    void drawPanel (
        juce::Image& image, juce::Rectangle<int> area, const juce::AudioBuffer<float>& signal, double rate, int shown)
    {
        const auto mono = monoOf (signal, shown);
        const double nyquist = rate / 2.0;
        std::vector<Resolution> resolutions;
        // The FFT needs a power of two, so lengths are rounded up: at 44100 Hz, 0.171 s is 7541
        // samples and becomes 8192.
        for (const auto seconds : windowSeconds)
            resolutions.emplace_back (juce::nextPowerOfTwo ((int) std::lround (seconds * rate)));

        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        const int rows = area.getHeight(), columns = area.getWidth();
        for (int column = 0; column < columns; ++column)
        {
            const int centre = (int) std::lround ((column + 0.5) * shown / columns);
            for (auto& resolution : resolutions)
                resolution.analyse (mono, centre);
            for (int row = 0; row < rows; ++row)
            {
                const double low = rowFrequency (row, rows, nyquist), high = rowFrequency (row + 1, rows, nyquist);
                size_t pick = 0;
                // The row's low edge decides: 664 Hz passes 160 and 640 and stops at 2560, so pick
                // is 2. Past the last limit pick is 3, the index of the shortest window.
                while (pick < windowLimitsHz.size() && low >= windowLimitsHz[pick])
                    ++pick;
                const float db = resolutions[pick].levelDb (low, high, rate);
                // Row 0 holds the lowest frequencies, hence the count up from the bottom line.
                // floorDb maps to 0 and 0 dB to 1, so -60 dB becomes 0.5; heat clamps values
                // outside.
                pixels.setPixelColour (area.getX() + column, area.getBottom() - 1 - row,
                                       Spectrogram::heat ((db - Spectrogram::floorDb) / -Spectrogram::floorDb));
            }
        }
    }

    // Searches backwards for the last sample, in any channel, that is louder than the buffer's own
    // peak lowered by relativeDb; -90 dB is a factor of about 0.0000316. Silent and empty buffers
    // give 0.
    int lastAbove (const juce::AudioBuffer<float>& signal, double relativeDb)
    {
        float peak = 0.0f;
        for (int channel = 0; channel < signal.getNumChannels(); ++channel)
            peak = juce::jmax (peak, signal.getMagnitude (channel, 0, signal.getNumSamples()));
        const float threshold = peak * (float) std::pow (10.0, relativeDb / 20.0);
        for (int i = signal.getNumSamples() - 1; i >= 0 && peak > 0.0f; --i)
            for (int channel = 0; channel < signal.getNumChannels(); ++channel)
                if (std::abs (signal.getSample (channel, i)) > threshold)
                    return i;
        return 0;
    }
} // namespace

juce::Colour Spectrogram::heat (float level)
{
    static const juce::Colour stops[] {
        juce::Colour (0xff000004), juce::Colour (0xff420a68), juce::Colour (0xff932667),
        juce::Colour (0xffdd513a), juce::Colour (0xfffca50a), juce::Colour (0xfffcffa4)
    };
    constexpr int segments = (int) std::size (stops) - 1;
    const float scaled = juce::jlimit (0.0f, 1.0f, level) * (float) segments;
    // Level 0.5 scales to 2.5: index 2, halfway to stop 3. Level 1 scales to 5, and the limit
    // keeps index at 4 so that index + 1 stays inside the table.
    const int index = juce::jmin (segments - 1, (int) scaled);
    return stops[index].interpolatedWith (stops[index + 1], scaled - (float) index);
}

int Spectrogram::shownSamples (const juce::AudioBuffer<float>& input,
                               const juce::AudioBuffer<float>& output,
                               double sampleRate)
{
    const int length = juce::jmax (input.getNumSamples(), output.getNumSamples());
    const int end = juce::jmax (lastAbove (input, tailFloorDb), lastAbove (output, tailFloorDb))
                    + (int) (0.05 * sampleRate);
    // The 0.1 s minimum gives way to the real length, and the outer limit of 1 keeps the result
    // above zero for empty buffers, because the time axis in draw divides by it.
    return juce::jmax (1, juce::jmin (length, juce::jmax (end, (int) (0.1 * sampleRate))));
}

juce::Image Spectrogram::draw (const juce::AudioBuffer<float>& input,
                               const juce::AudioBuffer<float>& output,
                               double sampleRate,
                               const juce::String& title)
{
    const int shown = shownSamples (input, output, sampleRate);
    const int plotWidth = width - marginLeft - marginRight;
    const juce::Rectangle<int> top (marginLeft, titleHeight + labelHeight, plotWidth, panelHeight);
    const juce::Rectangle<int> bottom (marginLeft, top.getBottom() + gap + labelHeight, plotWidth, panelHeight);
    const int height = bottom.getBottom() + axisHeight;

    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (Figure::background));
    drawPanel (image, top, input, sampleRate, shown);
    drawPanel (image, bottom, output, sampleRate, shown);

    g.setColour (juce::Colour (Figure::ink));
    g.setFont (Figure::font (16.0f, true));
    g.drawText (title.upToFirstOccurrenceOf (":", false, false), marginLeft, 6, plotWidth, 20,
                juce::Justification::centredLeft);
    g.setFont (Figure::font (12.0f));
    g.drawText (title.fromFirstOccurrenceOf (":", false, false).trim(), marginLeft, 26, plotWidth, 16,
                juce::Justification::centredLeft);

    const double nyquist = sampleRate / 2.0;
    const double seconds = shown / sampleRate;
    for (const auto& [panel, label] :
         { std::pair (top, "Input (dry)"), std::pair (bottom, "Output (through the plug-in)") })
    {
        g.setColour (juce::Colour (Figure::ink));
        g.setFont (Figure::font (13.0f, true));
        g.drawText (label, panel.getX(), panel.getY() - labelHeight, panel.getWidth(), labelHeight - 2,
                    juce::Justification::bottomLeft);
        g.drawRect (panel.expanded (1));
        Figure::drawLeftAxis (g, panel,
                              { Figure::octaveTicks (lowestHz, nyquist),
                                [panel, nyquist] (double hz) {
                                    // This is the inverse of rowFrequency; both must follow the
                                    // same logarithmic law, or the ticks would no longer match the
                                    // painted rows.
                                    return (float) panel.getBottom()
                                           - (float) (std::log (hz / lowestHz) / std::log (nyquist / lowestHz))
                                                 * (float) panel.getHeight();
                                },
                                [] (double hz) { return Figure::frequencyLabel (hz); }, "frequency (Hz)" });
    }
    Figure::drawBottomAxis (
        g, bottom,
        { Figure::linearTicks (0.0, seconds, 10),
          [bottom, seconds] (double t) {
              return (float) bottom.getX() + (float) (t / seconds) * (float) bottom.getWidth();
          },
          [] (double t) {
              return juce::String (
                  t, t == std::round (t) ? 0 : (std::abs (t * 10.0 - std::round (t * 10.0)) < 1e-6 ? 1 : 2));
          },
          "time (s)" });
    Figure::drawColourBar (g, { width - marginRight + 24, top.getY() + 20, 18, bottom.getBottom() - top.getY() - 40 },
                           heat, floorDb, 0.0, "dB");
    return image;
}

bool Spectrogram::writePng (const juce::AudioBuffer<float>& input,
                            const juce::AudioBuffer<float>& output,
                            double sampleRate,
                            const juce::String& title,
                            const juce::File& file)
{
    return Figure::writePng (draw (input, output, sampleRate, title), file);
}
} // namespace fenvox::offlinehost

#include "tools/offline-host/Spectrogram.h"

#include <cmath>
#include <complex>
#include <vector>

namespace fenvox::offlinehost
{
namespace
{
    constexpr int fftSize = 1 << Spectrogram::fftOrder;
    constexpr double minFrequency = 30.0;
    constexpr float floorDb = -110.0f;

    void fftInPlace (std::vector<std::complex<float>>& data)
    {
        const auto n = data.size();
        for (size_t i = 1, j = 0; i < n; ++i)
        {
            auto bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap (data[i], data[j]);
        }
        for (size_t length = 2; length <= n; length <<= 1)
        {
            const auto angle = -6.283185307179586 / (double) length;
            const std::complex<float> step ((float) std::cos (angle), (float) std::sin (angle));
            for (size_t start = 0; start < n; start += length)
            {
                std::complex<float> w (1.0f, 0.0f);
                for (size_t k = 0; k < length / 2; ++k, w *= step)
                {
                    const auto a = data[start + k];
                    const auto b = data[start + k + length / 2] * w;
                    data[start + k] = a + b;
                    data[start + k + length / 2] = a - b;
                }
            }
        }
    }

    juce::Colour heat (float level)
    {
        static const juce::Colour stops[] { juce::Colour (0xff000000), juce::Colour (0xff1a1a8c), juce::Colour (0xffc0262d),
                                            juce::Colour (0xfff7d33c), juce::Colour (0xffffffff) };
        const float scaled = juce::jlimit (0.0f, 1.0f, level) * 4.0f;
        const int index = juce::jmin (3, (int) scaled);
        return stops[index].interpolatedWith (stops[index + 1], scaled - (float) index);
    }

    // One signal's panel: a Hann-windowed frame per column, rows bottom-up on the log-frequency axis.
    void drawPanel (juce::Image::BitmapData& pixels, int top, const juce::AudioBuffer<float>& signal,
                    double sampleRate, int hop, int columns)
    {
        std::vector<float> window (fftSize);
        float windowSum = 0.0f;
        for (int i = 0; i < fftSize; ++i)
        {
            window[(size_t) i] = 0.5f - 0.5f * std::cos (6.2831853f * (float) i / (float) fftSize);
            windowSum += window[(size_t) i];
        }

        const double nyquist = sampleRate / 2.0;
        std::vector<int> rowBin (Spectrogram::panelHeight);
        for (int row = 0; row < Spectrogram::panelHeight; ++row)
        {
            const double frequency = minFrequency * std::pow (nyquist / minFrequency, (row + 0.5) / Spectrogram::panelHeight);
            rowBin[(size_t) row] = juce::jlimit (1, fftSize / 2, (int) std::lround (frequency / sampleRate * fftSize));
        }

        std::vector<std::complex<float>> frame (fftSize);
        const int channels = signal.getNumChannels();
        for (int column = 0; column < columns; ++column)
        {
            const int start = column * hop - fftSize / 2;
            for (int i = 0; i < fftSize; ++i)
            {
                float sum = 0.0f;
                if (const int at = start + i; at >= 0 && at < signal.getNumSamples())
                    for (int channel = 0; channel < channels; ++channel)
                        sum += signal.getSample (channel, at);
                frame[(size_t) i] = { window[(size_t) i] * sum / (float) juce::jmax (1, channels), 0.0f };
            }
            fftInPlace (frame);

            for (int row = 0; row < Spectrogram::panelHeight; ++row)
            {
                const float magnitude = 2.0f * std::abs (frame[(size_t) rowBin[(size_t) row]]) / windowSum;
                const float db = magnitude > 0.0f ? 20.0f * std::log10 (magnitude) : floorDb;
                pixels.setPixelColour (column, top + Spectrogram::panelHeight - 1 - row, heat ((db - floorDb) / -floorDb));
            }
        }
    }
} // namespace

juce::Image Spectrogram::draw (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double sampleRate)
{
    constexpr int gap = 4;
    const int length = juce::jmax (1, juce::jmax (input.getNumSamples(), output.getNumSamples()));
    const int hop = juce::jmax (fftSize / 8, (length + maxWidth - 1) / maxWidth);
    const int columns = juce::jmax (1, (length + hop - 1) / hop);

    juce::Image image (juce::Image::RGB, columns, 2 * panelHeight + gap, true, juce::SoftwareImageType());
    {
        juce::Graphics graphics (image);
        graphics.fillAll (juce::Colour (0xff404040));
    }
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        drawPanel (pixels, 0, input, sampleRate, hop, columns);
        drawPanel (pixels, panelHeight + gap, output, sampleRate, hop, columns);
    }
    return image;
}

bool Spectrogram::writePng (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                            double sampleRate, const juce::File& file)
{
    const auto image = draw (input, output, sampleRate);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
} // namespace fenvox::offlinehost

/*
 * Synthesizes a short stereo phrase by adding notes into one cleared buffer. Each add function
 * works out its note's first sample and length, shapes the sound with the shared envelope and
 * mixes it onto what is already there, so notes may overlap. The plucks and noise hits draw from
 * one seeded random generator in call order, which makes the result repeatable but ties each sound
 * to the calls before it.
 */
#include "tools/offline-host/DrySignal.h"

#include <cmath>
#include <vector>

namespace fenvox::offlinehost
{
namespace
{
    constexpr double twoPi = 6.283185307179586;

    /** Every note starts and ends in silence: a raised-cosine attack and release, so that a click
        in a render is the plug-in's and never the signal's. */
    float envelope (int i, int length, double rate, double attackSeconds, double releaseSeconds)
    {
        // At least one sample, so that a very short time or a low rate cannot lead to a division
        // by zero or a tiny number.
        const double attack = juce::jmax (1.0, attackSeconds * rate);
        const double release = juce::jmax (1.0, releaseSeconds * rate);
        // The half-sample offset treats both ends alike. An attack of 1 ms at 48000 Hz is 48
        // samples: sample 0 has a rise of about 0.01 and is nearly silent, and from sample 48 on
        // the gain is 1.
        const double rise = juce::jmin (1.0, (i + 0.5) / attack);
        const double fall = juce::jmin (1.0, (length - i - 0.5) / release);
        // The cosine is even, so without the clamp an index past the end of the note would fade in
        // again.
        return (float) ((0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * rise))
                        * (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * juce::jmax (0.0, fall))));
    }

    // Karplus-Strong: a noise burst circulating in a delay line of one period, gently low-passed.
    void addPluck (juce::AudioBuffer<float>& out,
                   double rate,
                   double start,
                   double frequency,
                   float gain,
                   float pan,
                   juce::Random& random)
    {
        // The pitch is rounded to a whole number of samples: 196 Hz at 48000 Hz gives 245 samples,
        // about 195.9 Hz. Two is the least that gives a sample a neighbour to be averaged with.
        const auto period = juce::jmax (2, (int) std::lround (rate / frequency));
        std::vector<float> line ((size_t) period);
        for (auto& sample : line)
            sample = random.nextFloat() * 2.0f - 1.0f;

        const int first = (int) (start * rate);
        const int noteLength = (int) (1.6 * rate);
        // Just the loop is cut at the end of the buffer. The envelope still gets the full note
        // length, so a cut does not move the release. A start past the end gives a negative length
        // and adds nothing.
        const int length = juce::jmin (noteLength, out.getNumSamples() - first);
        for (int i = 0; i < length; ++i)
        {
            const auto index = (size_t) (i % period);
            const auto next = (size_t) ((i + 1) % period);
            const float sample = line[index] * envelope (i, noteLength, rate, 0.001, 0.4);
            // Averaging neighbours damps high frequencies faster than low ones. The two weights
            // add up to 0.997, so even the lowest ones lose a little on each pass and the string
            // dies away.
            line[index] = 0.4985f * (line[index] + line[next]);
            // Linear panning: 0.35 sends 65 % to the left and 35 % to the right.
            out.addSample (0, first + i, gain * (1.0f - pan) * sample);
            out.addSample (1, first + i, gain * pan * sample);
        }
    }

    void addKick (juce::AudioBuffer<float>& out, double rate, double start, float gain)
    {
        const int first = (int) (start * rate);
        const int noteLength = (int) (0.6 * rate);
        const int length = juce::jmin (noteLength, out.getNumSamples() - first);
        double phase = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const double t = i / rate;
            // The pitch falls from 155 Hz towards 45 Hz and is about 50 Hz after 0.1 s. Because it
            // changes, the phase is summed step by step instead of being computed from the time.
            phase += twoPi * (45.0 + 110.0 * std::exp (-t * 30.0)) / rate;
            const auto sample = (float) (std::sin (phase) * std::exp (-t * 9.0))
                                * envelope (i, noteLength, rate, 0.0005, 0.2);
            out.addSample (0, first + i, gain * sample);
            out.addSample (1, first + i, gain * sample);
        }
    }

    void addNoiseHit (juce::AudioBuffer<float>& out,
                      double rate,
                      double start,
                      double decayPerSecond,
                      float gain,
                      float pan,
                      juce::Random& random)
    {
        const int first = (int) (start * rate);
        // The note lasts until the decay reaches exp(-6), about 0.0025: a decay of 28 gives 0.21 s
        // and one of 120 gives 0.05 s. The release takes the last 30 % of that.
        const double seconds = 6.0 / decayPerSecond;
        const int noteLength = (int) (seconds * rate);
        const int length = juce::jmin (noteLength, out.getNumSamples() - first);
        for (int i = 0; i < length; ++i)
        {
            const auto sample = (float) ((random.nextFloat() * 2.0f - 1.0f) * std::exp (-(i / rate) * decayPerSecond))
                                * envelope (i, noteLength, rate, 0.0005, 0.3 * seconds);
            out.addSample (0, first + i, gain * (1.0f - pan) * sample);
            out.addSample (1, first + i, gain * pan * sample);
        }
    }
} // namespace

juce::AudioBuffer<float> makeDrySignal (double sampleRate)
{
    juce::AudioBuffer<float> out (2, (int) (4.0 * sampleRate));
    // The buffer's constructor does not zero the samples, and the notes are added to what is
    // there.
    out.clear();
    // Adding, removing or moving a pluck or noise hit changes the noise of the ones called after
    // it. Kicks draw no random numbers.
    juce::Random random (20261227);

    addKick (out, sampleRate, 0.00, 0.8f);
    addNoiseHit (out, sampleRate, 0.50, 28.0, 0.45f, 0.45f, random);
    addPluck (out, sampleRate, 0.75, 196.00, 0.5f, 0.35f, random);
    addPluck (out, sampleRate, 1.00, 246.94, 0.5f, 0.50f, random);
    addPluck (out, sampleRate, 1.25, 293.66, 0.5f, 0.65f, random);
    addKick (out, sampleRate, 1.50, 0.8f);
    addNoiseHit (out, sampleRate, 2.00, 120.0, 0.6f, 0.6f, random);
    // Ends last of all, at 2.10 + 1.6 = 3.7 s; a later or longer note would shorten the silence at
    // the end.
    addPluck (out, sampleRate, 2.10, 392.00, 0.45f, 0.40f, random);
    addNoiseHit (out, sampleRate, 2.50, 28.0, 0.45f, 0.50f, random);
    return out;
}
} // namespace fenvox::offlinehost

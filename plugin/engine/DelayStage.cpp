/*
 * Delays one channel by a time derived from base delay, size and distance, gliding to each new
 * value. The setters store their value and then retarget the ramp; process lets the ramp write one
 * delay per sample into delayValues and feeds these to the delay line. The two makers share
 * makeDelayStage and differ in glide time and in whether distance also raises the output gain.
 */
#include "plugin/engine/DelayStage.h"

#include "dsp/MakeFunctions.h"
#include "dsp/ModulatedDelayLine.h"
#include "dsp/RampGenerator.h"
#include "dsp/Units.h"

#include <algorithm>
#include <cmath>

namespace fenvox::reverb::engine
{
namespace
{
    DelayStage* makeDelayStage (double sampleRate,
                                std::uint64_t blockSize,
                                std::uint64_t maxDelaySamples,
                                const DelaySettings& settings,
                                std::int64_t rampMs,
                                bool appliesDistanceGain)
    {
        // Held by a unique_ptr until complete, so an allocation that throws below frees the parts
        // already made. The ramp starts at 0 and gets no target here: the settings reach it with
        // the first setter call.
        auto s = std::make_unique<DelayStage>();
        s->line.reset (kdsp::makeModulatedDelayLine (maxDelaySamples));
        s->delayRamp.reset (kdsp::makeRampGenerator (rampMs, 0.0f, sampleRate));
        s->delayValues = kdsp::AlignedSamples (blockSize);
        s->sampleRate = sampleRate;
        s->baseDelayMs = settings.baseDelayMs;
        s->size = settings.size;
        s->distance = settings.distance;
        s->maxDelaySamples = maxDelaySamples;
        s->blockSize = blockSize;
        s->appliesDistanceGain = appliesDistanceGain;
        return s.release();
    }

    // Reads the stored settings, so a setter must store its new value before calling this.
    void retarget (DelayStage& s) noexcept
    {
        s.delayRamp->setTarget (computeDelaySamples (s));
    }
} // namespace

// Defined here because the header only forward-declares the line and ramp types, which the
// unique_ptr members need complete in order to delete them.
DelayStage::DelayStage() = default;
DelayStage::~DelayStage() = default;

DelayStage* makeLateOnsetDelayStage (double sampleRate,
                                     std::uint64_t blockSize,
                                     std::uint64_t maxDelaySamples,
                                     const DelaySettings& settings)
{
    return makeDelayStage (sampleRate, blockSize, maxDelaySamples, settings, 50, false);
}

DelayStage* makePreDelayStage (double sampleRate,
                               std::uint64_t blockSize,
                               std::uint64_t maxDelaySamples,
                               const DelaySettings& settings)
{
    return makeDelayStage (sampleRate, blockSize, maxDelaySamples, settings, 10, true);
}

void freeDelayStage (DelayStage* s) noexcept
{
    delete s;
}

void setBaseDelay (DelayStage& s, float ms) noexcept
{
    s.baseDelayMs = ms;
    retarget (s);
}

void setSize (DelayStage& s, float size) noexcept
{
    s.size = size;
    retarget (s);
}

void setDistance (DelayStage& s, float distance) noexcept
{
    s.distance = distance;
    retarget (s);
}

float computeDelaySamples (const DelayStage& s) noexcept
{
    const float x = s.distance / 10.0f + s.size;
    // Size 120 and distance 50 give x = 125 and 6.25 ms extra, 300 samples at 48 kHz. Below 101
    // nothing is added, so the neutral size of 100 with distance 0 leaves the base delay alone.
    const float extraMs = x < 101.0f ? 0.0f : (x - 100.0f) * 0.25f;
    const auto samples = static_cast<float> (kdsp::msToSamples (s.sampleRate, extraMs + s.baseDelayMs));
    // A file's late onset or extreme size and distance settings could ask for more than the line
    // holds; such delays stop at its end rather than wrapping around.
    return std::min (samples, static_cast<float> (s.maxDelaySamples));
}

void settle (DelayStage& s) noexcept
{
    s.delayRamp->jumpToTarget();
}

void process (DelayStage& s, float* block, std::uint64_t count) noexcept
{
    // delayValues holds blockSize entries, so a larger count would write past its end.
    count = std::min (count, s.blockSize);
    if (count == 0)
        return;

    kdsp::processChannel (*s.delayRamp, s.delayValues.data(), count);
    kdsp::processDelayLine (*s.line, block, s.delayValues.data(), count);
    if (s.appliesDistanceGain)
    {
        // Distance 50 gives a gain of 1.25. Unlike the delay, the gain does not glide: a new
        // distance counts in full from the next call.
        const float gain = 1.0f + s.distance / 200.0f;
        for (std::uint64_t i = 0; i < count; ++i)
            block[i] *= gain;
    }
}
} // namespace fenvox::reverb::engine

/*
 * Builds, tunes and runs the chain that turns one channel's input and a ready late signal into its
 * output. The setters only move targets: gains and mix go to ramps, times to the two delay stages,
 * and distance also to the low-pass coefficients. process then reads those targets block by block,
 * first shaping early and late sound apart, then treating their sum as one wet signal to mix with
 * the dry copy. Setters and process work on the same channel object, and no lock is taken here.
 */
#include "plugin/engine/ReverbChannel.h"

#include "dsp/BiquadCoefficientGenerator.h"
#include "dsp/BiquadProcessor.h"
#include "dsp/Convolution.h"
#include "dsp/MakeFunctions.h"
#include "dsp/RampGenerator.h"
#include "dsp/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace fenvox::reverb::engine
{
namespace
{
    constexpr std::int64_t gainRampMs = 10;
    // Both delay lines get their length once, at creation: at 48000 Hz, 130 ms is 6240 samples and
    // 550 ms is 26400.
    constexpr float lateOnsetLineMs = 130.0f;
    constexpr float preDelayLineMs = 550.0f;
    constexpr float lowpassTopHz = 20000.0f;
    constexpr float lowpassQ = 0.77f;
    constexpr float halfPi = 1.5707964f;

    constexpr EqSettings flatEq { 20000.0f, 0.0f, 1000.0f, 0.0f, 20.0f, 0.0f, 0 };

    // Maps 0..100 percent to the crossfade's -1..1: 0 gives -1 (dry), 50 gives 0 (even), 75 gives
    // 0.5 and 100 gives 1 (wet).
    float dryWetControl (float percent) noexcept
    {
        return (percent - 50.0f) / 50.0f;
    }

    // The generator holds the filter settings while the processor runs on coefficients handed to
    // it, so a new frequency is not heard until this has run.
    void retuneLowpass (ReverbChannel& c) noexcept
    {
        const auto k = kdsp::generateCoefficients (*c.lowpassGenerator);
        kdsp::applyCoefficients (*c.lowpassProcessor, k.b0, k.b1, k.b2, k.a1, k.a2);
    }
} // namespace

// Constructor and destructor are defined here because the header only forward-declares the kdsp
// types, and unique_ptr needs the complete types to delete them.
ReverbChannel::ReverbChannel() = default;
ReverbChannel::~ReverbChannel() = default;

ChannelSettings makeDefaultChannelSettings() noexcept
{
    return { 50.0f, { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, flatEq, flatEq, flatEq };
}

ReverbChannel*
makeReverbChannel (double sampleRate, std::uint64_t blockSize, std::uint64_t irLength, const ChannelSettings& settings)
{
    // Held by unique_ptr until the final release, so an exception from any step below frees the
    // parts already built.
    auto c = std::make_unique<ReverbChannel>();
    c->blockSize = blockSize;
    c->irLength = irLength;
    c->earlyEq.reset (makeEqSection (sampleRate, blockSize, settings.earlyEq));
    c->lateOnsetDelay.reset (makeLateOnsetDelayStage (
        sampleRate, blockSize, kdsp::msToSamples (sampleRate, lateOnsetLineMs), settings.lateOnset));
    c->lateEq.reset (makeEqSection (sampleRate, blockSize, settings.lateEq));
    c->preDelay.reset (
        makePreDelayStage (sampleRate, blockSize, kdsp::msToSamples (sampleRate, preDelayLineMs), settings.preDelay));
    c->wetEq.reset (makeEqSection (sampleRate, blockSize, settings.wetEq));
    c->outputGainRamp.reset (kdsp::makeRampGenerator (gainRampMs, 1.0f, sampleRate));
    // Starts at 0, and settings carry no early/late value, so the early sound stays muted until
    // setEarlyLate is called.
    c->earlyGainRamp.reset (kdsp::makeRampGenerator (gainRampMs, 0.0f, sampleRate));
    c->dryWetRamp.reset (kdsp::makeRampGenerator (gainRampMs, 0.0f, sampleRate));
    c->ownConvolution.reset (kdsp::makeConvolution (blockSize, irLength));
    c->crossConvolution.reset (kdsp::makeConvolution (blockSize, irLength));
    c->crossInput = kdsp::AlignedSamples (blockSize);
    c->outputGains = kdsp::AlignedSamples (blockSize);
    c->earlyGains = kdsp::AlignedSamples (blockSize);
    c->dryWetValues = kdsp::AlignedSamples (blockSize);
    c->dryCopy = kdsp::AlignedSamples (blockSize);
    c->mix = kdsp::AlignedSamples (blockSize);
    c->lowpassGenerator.reset (kdsp::makeBiquadCoefficientGenerator (static_cast<int> (kdsp::FilterType::lowpass),
                                                                     sampleRate, lowpassTopHz, -20.0f, lowpassQ));
    // Passes samples through unchanged (b0 is 1, the rest 0) until retuneLowpass loads the real
    // coefficients.
    c->lowpassProcessor.reset (kdsp::makeBiquadProcessor (1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    retuneLowpass (*c);
    // The ramp starts at 0, the even mix, so any other setting is glided to unless settle is
    // called first.
    c->dryWetRamp->setTarget (dryWetControl (settings.dryWet));
    return c.release();
}

void freeReverbChannel (ReverbChannel* c) noexcept
{
    delete c;
}

void setImpulseResponses (ReverbChannel& c, float* own, float* cross, std::uint64_t length) noexcept
{
    // The convolutions were sized for irLength: with 48000 there, a response of 60000 samples is
    // cut to its first 48000.
    length = std::min (length, c.irLength);
    kdsp::setImpulseResponseFrom (*c.ownConvolution, own, length);
    kdsp::setImpulseResponseFrom (*c.crossConvolution, cross, length);
}

void setLateOnsetDelay (ReverbChannel& c, float ms) noexcept
{
    setBaseDelay (*c.lateOnsetDelay, ms);
}

void setPreDelay (ReverbChannel& c, float ms) noexcept
{
    setBaseDelay (*c.preDelay, ms);
}

void setSize (ReverbChannel& c, float size) noexcept
{
    setSize (*c.lateOnsetDelay, size);
    setSize (*c.preDelay, size);
}

void setDistance (ReverbChannel& c, float distance) noexcept
{
    setDistance (*c.lateOnsetDelay, distance);
    setDistance (*c.preDelay, distance);
    // Distance 0 keeps 20000 Hz and 50 gives 15000 Hz.
    c.lowpassGenerator->setFrequency (lowpassTopHz - 100.0f * distance);
    retuneLowpass (c);
}

void setDryWet (ReverbChannel& c, float percent) noexcept
{
    c.dryWetRamp->setTarget (dryWetControl (percent));
}

void setEarlyLate (ReverbChannel& c, float percent) noexcept
{
    // Quarter cosine: 0 percent gives gain 1, 50 about 0.707 and 100 practically 0. Only the early
    // share is set here; process adds the late signal without a matching gain.
    c.earlyGainRamp->setTarget (std::cos (percent / 100.0f * halfPi));
}

void setOutputLevel (ReverbChannel& c, float db) noexcept
{
    c.outputGainRamp->setTarget (kdsp::dbToGain (db));
}

void settle (ReverbChannel& c) noexcept
{
    // Raw pointers, because an initializer_list copies its elements and a unique_ptr cannot be
    // copied.
    for (auto* eq : { c.earlyEq.get(), c.lateEq.get(), c.wetEq.get() })
        settle (*eq);
    settle (*c.lateOnsetDelay);
    settle (*c.preDelay);
    for (auto* ramp : { c.outputGainRamp.get(), c.earlyGainRamp.get(), c.dryWetRamp.get() })
        ramp->jumpToTarget();
}

void process (ReverbChannel& c, float* own, const float* other, float* late, std::uint64_t count) noexcept
{
    // Every scratch buffer holds exactly blockSize samples. A rejected block also leaves ramps,
    // delays and filters where they were.
    if (count != c.blockSize || count == 0)
        return;

    const auto bytes = count * sizeof (float);
    // Must come before the convolution, which overwrites own with wet sound.
    std::memcpy (c.dryCopy.data(), own, bytes);
    // The convolution works in place and other is const, so it needs its own copy.
    std::memcpy (c.crossInput.data(), other, bytes);

    kdsp::processChannel (*c.ownConvolution, own, count);
    kdsp::processChannel (*c.crossConvolution, c.crossInput.data(), count);
    for (std::uint64_t i = 0; i < count; ++i)
        own[i] += c.crossInput[i];

    kdsp::processChannel (*c.earlyGainRamp, c.earlyGains.data(), count);
    for (std::uint64_t i = 0; i < count; ++i)
        own[i] *= c.earlyGains[i];
    process (*c.earlyEq, own, count);

    process (*c.lateOnsetDelay, late, count);
    process (*c.lateEq, late, count);
    // Added after the early gain and equaliser, so neither touches the late signal, and before the
    // pre-delay, so everything from there on shapes both.
    for (std::uint64_t i = 0; i < count; ++i)
        own[i] += late[i];

    process (*c.preDelay, own, count);
    process (*c.wetEq, own, count);
    kdsp::processChannel (*c.lowpassProcessor, own, count);

    kdsp::processChannel (*c.dryWetRamp, c.dryWetValues.data(), count);
    // The crossfade leaves its result in its first buffer, so the dry signal goes there and the
    // mix is copied back to own.
    std::memcpy (c.mix.data(), c.dryCopy.data(), bytes);
    kdsp::crossfadeChannels (c.mix.data(), own, c.dryWetValues.data(), count);
    std::memcpy (own, c.mix.data(), bytes);

    // Applied after the mix, so the output level scales dry and wet alike.
    kdsp::processChannel (*c.outputGainRamp, c.outputGains.data(), count);
    for (std::uint64_t i = 0; i < count; ++i)
        own[i] *= c.outputGains[i];
}
} // namespace fenvox::reverb::engine

#pragma once

#include "plugin/engine/DelayStage.h"
#include "plugin/engine/EqSection.h"

#include "dsp/AlignedSamples.h"

#include <cstdint>
#include <memory>

namespace fenvox::kdsp
{
class Convolution;
class IBiquadCoefficientGenerator;
class IBiquadProcessor;
class RampGenerator;
} // namespace fenvox::kdsp

namespace fenvox::reverb::engine
{
/** What a new channel chain starts from. */
struct ChannelSettings
{
    float dryWet;
    DelaySettings lateOnset;
    DelaySettings preDelay;
    EqSettings earlyEq;
    EqSettings lateEq;
    EqSettings wetEq;
};

/** The settings the engine gives every chain: an even mix, no delays, flat equalisers switched off. */
ChannelSettings makeDefaultChannelSettings() noexcept;

/** The reverb path of one output channel: early convolutions of its own and the other input,
    the early share of the early/late balance, the three equalisers, the late-onset delay of the
    late signal, the pre-delay, a low-pass, the equal-power dry/wet mix and the output gain.
    Made by makeReverbChannel, released by freeReverbChannel. */
struct ReverbChannel
{
    ReverbChannel();
    ~ReverbChannel();

    std::unique_ptr<EqSection> earlyEq;
    std::unique_ptr<DelayStage> lateOnsetDelay;
    std::unique_ptr<EqSection> lateEq;
    std::unique_ptr<DelayStage> preDelay;
    std::unique_ptr<EqSection> wetEq;
    std::unique_ptr<kdsp::RampGenerator> outputGainRamp;
    std::unique_ptr<kdsp::RampGenerator> earlyGainRamp;
    std::unique_ptr<kdsp::RampGenerator> dryWetRamp;
    std::unique_ptr<kdsp::Convolution> ownConvolution;
    std::unique_ptr<kdsp::Convolution> crossConvolution;
    kdsp::AlignedSamples crossInput;
    kdsp::AlignedSamples outputGains;
    kdsp::AlignedSamples earlyGains;
    kdsp::AlignedSamples dryWetValues;
    kdsp::AlignedSamples dryCopy;
    kdsp::AlignedSamples mix;
    std::unique_ptr<kdsp::IBiquadCoefficientGenerator> lowpassGenerator;
    std::unique_ptr<kdsp::IBiquadProcessor> lowpassProcessor;
    std::uint64_t blockSize = 0;
    std::uint64_t irLength = 0;
};

/** Convolutions for irLength samples, all ramps at their initial values. Throws std::bad_alloc. */
ReverbChannel*
makeReverbChannel (double sampleRate, std::uint64_t blockSize, std::uint64_t irLength, const ChannelSettings& settings);
/** Null is ignored. */
void freeReverbChannel (ReverbChannel* channel) noexcept;

/** Loads the responses of the own and the other input; at most the chain's response length is used
    and a shorter response leaves the rest silent. */
void setImpulseResponses (ReverbChannel& channel, float* own, float* cross, std::uint64_t length) noexcept;
void setLateOnsetDelay (ReverbChannel& channel, float ms) noexcept;
void setPreDelay (ReverbChannel& channel, float ms) noexcept;
void setSize (ReverbChannel& channel, float size) noexcept;
/** Also moves the low-pass to 20000 - 100 x distance Hz. */
void setDistance (ReverbChannel& channel, float distance) noexcept;
void setDryWet (ReverbChannel& channel, float percent) noexcept;
void setEarlyLate (ReverbChannel& channel, float percent) noexcept;
void setOutputLevel (ReverbChannel& channel, float db) noexcept;

/** Ends every glide under way (gains, mix, delays, equaliser switches): the chain runs at its
    settings from the next block on. */
void settle (ReverbChannel& channel) noexcept;

/** One block: own and other are the gain-adjusted input channels (this chain's own first), late
    is this side's late signal (delayed and equalised in place). The result is written into own.
    count must equal the block size; other counts leave the buffers unchanged. */
void process (ReverbChannel& channel, float* own, const float* other, float* late, std::uint64_t count) noexcept;
} // namespace fenvox::reverb::engine

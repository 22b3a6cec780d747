#pragma once

#include "dsp/AlignedSamples.h"

#include <cstdint>
#include <memory>

namespace fenvox::kdsp
{
class ModulatedDelayLine;
class RampGenerator;
} // namespace fenvox::kdsp

namespace fenvox::reverb::engine
{
/** A delay's settings: base delay in ms, size (%, 100 neutral) and distance (0 neutral). */
struct DelaySettings
{
    float baseDelayMs;
    float size;
    float distance;
};

/** A delay line whose delay glides to each new setting (50 ms for the late onset, 10 ms for the
    pre-delay). The delay is the base delay plus a quarter ms per point that size + distance / 10
    exceeds 100, clamped to the line's maximum. Made by makeLateOnsetDelayStage or
    makePreDelayStage, released by freeDelayStage. */
struct DelayStage
{
    DelayStage();
    ~DelayStage();

    std::unique_ptr<kdsp::ModulatedDelayLine> line;
    std::unique_ptr<kdsp::RampGenerator> delayRamp;
    kdsp::AlignedSamples delayValues;
    double sampleRate = 0.0;
    float baseDelayMs = 0.0f;
    float size = 0.0f;
    float distance = 0.0f;
    std::uint64_t maxDelaySamples = 0;
    std::uint64_t blockSize = 0;
    bool appliesDistanceGain = false;
};

/** The glide starts at 0 samples. Throw std::bad_alloc. */
DelayStage* makeLateOnsetDelayStage (double sampleRate,
                                     std::uint64_t blockSize,
                                     std::uint64_t maxDelaySamples,
                                     const DelaySettings& settings);
/** The pre-delay variant also multiplies its output by 1 + distance / 200. */
DelayStage* makePreDelayStage (double sampleRate,
                               std::uint64_t blockSize,
                               std::uint64_t maxDelaySamples,
                               const DelaySettings& settings);
/** Null is ignored. */
void freeDelayStage (DelayStage* stage) noexcept;

void setBaseDelay (DelayStage& stage, float ms) noexcept;
void setSize (DelayStage& stage, float size) noexcept;
void setDistance (DelayStage& stage, float distance) noexcept;

/** The delay the stage glides to, in samples, within [0, maximum delay]. */
float computeDelaySamples (const DelayStage& stage) noexcept;

/** Ends the glide under way: the stage delays by computeDelaySamples from the next sample on. */
void settle (DelayStage& stage) noexcept;

/** Delays count samples in place; count is at most the block size (more are left unchanged). */
void process (DelayStage& stage, float* block, std::uint64_t count) noexcept;
} // namespace fenvox::reverb::engine

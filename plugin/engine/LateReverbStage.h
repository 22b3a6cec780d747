#pragma once

#include "dsp/AlignedSamples.h"

#include <cstdint>
#include <memory>

namespace fenvox::kdsp
{
class MidSideToStereoProcessor;
class RampGenerator;
class StaggeredConvolution;
} // namespace fenvox::kdsp

namespace fenvox::reverb::engine
{
/** The late reverb of both sides: a 0.65 / 0.35 cross-feed of the two inputs, one convolution per
    side with the (decay-shaped) late responses, the late share of the early/late balance and a
    mid/side stereo width. Made by makeLateReverbStage, released by freeLateReverbStage. */
struct LateReverbStage
{
    LateReverbStage();
    ~LateReverbStage();

    std::unique_ptr<kdsp::StaggeredConvolution> leftConvolution;
    std::unique_ptr<kdsp::StaggeredConvolution> rightConvolution;
    std::unique_ptr<kdsp::MidSideToStereoProcessor> midSide;
    std::unique_ptr<kdsp::RampGenerator> lateGainRamp;
    kdsp::AlignedSamples lateGains;
    float width = 0.0f;
    std::uint64_t blockSize = 0;
    std::uint64_t irLength = 0;
};

/** Convolutions for irLength samples, each with a staging set for responses loaded in slices; they
    spread their work evenly over the blocks, as the late responses are long. The late gain glides
    from 1 to its share of earlyLate. Throws std::bad_alloc. */
LateReverbStage*
makeLateReverbStage (double sampleRate, std::uint64_t blockSize, std::uint64_t irLength, float earlyLate, float width);
/** Null is ignored. */
void freeLateReverbStage (LateReverbStage* stage) noexcept;

/** At most the stage's response length is used. */
void setImpulseResponses (LateReverbStage& stage, float* left, float* right, std::uint64_t length) noexcept;
/** The partitions (of one block each) that a response of the stage is cut into. */
std::uint64_t getPartitionCount (const LateReverbStage& stage) noexcept;
/** Transforms partitions [first, first + count) of both responses into the staging sets, while the
    responses in use keep playing. */
void stageImpulseResponses (LateReverbStage& stage,
                            float* left,
                            float* right,
                            std::uint64_t length,
                            std::uint64_t first,
                            std::uint64_t count) noexcept;
/** The staged responses are used from the next block on, and in the whole late output
    getSwitchBlockCount blocks after it. */
void commitStagedImpulseResponses (LateReverbStage& stage) noexcept;
std::uint64_t getSwitchBlockCount (const LateReverbStage& stage) noexcept;
void setEarlyLate (LateReverbStage& stage, float percent) noexcept;
/** 0 keeps the stereo image, -1 makes it mono, 1 widens it; takes effect with the next block. */
void setStereoWidth (LateReverbStage& stage, float width) noexcept;

/** Ends the late gain's glide: the stage plays its early/late share from the next block on. */
void settle (LateReverbStage& stage) noexcept;

/** The mid/side weight w of a width value: left = (0.5 + w) L + (0.5 - w) R. */
float computeWidthFactor (float width) noexcept;

/** One block of both sides in place; count must equal the block size (other counts leave the
    channels unchanged). */
void process (LateReverbStage& stage, float* left, float* right, std::uint64_t count) noexcept;
} // namespace fenvox::reverb::engine

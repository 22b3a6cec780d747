/*
 * Turns a stereo block into its late reverb in place: cross-feed, one convolution per side, the
 * gliding late gain, then the stereo width. Responses are loaded either whole, or in slices that
 * are staged while the old ones play and then committed. Both sides are built with the same sizes
 * and are loaded, staged and committed in pairs, so the left convolution's counts stand for both.
 */
#include "plugin/engine/LateReverbStage.h"

#include "dsp/MakeFunctions.h"
#include "dsp/MidSideToStereoProcessor.h"
#include "dsp/RampGenerator.h"
#include "dsp/StaggeredConvolution.h"

#include <algorithm>
#include <cmath>

namespace fenvox::reverb::engine
{
namespace
{
    constexpr std::int64_t gainRampMs = 10;
    constexpr float halfPi = 1.5707964f;
    constexpr float ownShare = 0.65f;
    constexpr float otherShare = 0.35f;

    // A quarter cosine over the percentage: 100 gives 1, 50 gives about 0.707, and 0 gives
    // practically 0.
    float lateShare (float percent) noexcept
    {
        return std::cos ((1.0f - percent / 100.0f) * halfPi);
    }

    void applyCrossFeed (float* left, float* right, std::uint64_t count) noexcept
    {
        for (std::uint64_t i = 0; i < count; ++i)
        {
            // Both inputs are read before either is written, since each output needs the two old
            // values. The shares add up to 1, so equal inputs keep their level, while left 1 and
            // right 0 become 0.65 and 0.35.
            const float l = left[i];
            const float r = right[i];
            left[i] = ownShare * l + otherShare * r;
            right[i] = otherShare * l + ownShare * r;
        }
    }
} // namespace

LateReverbStage::LateReverbStage() = default;
LateReverbStage::~LateReverbStage() = default;

float computeWidthFactor (float width) noexcept
{
    // Maps -1 to 0, 0 to 0.5 and 1 to 0.8. Negative widths use the full slope to reach mono at -1;
    // positive ones are scaled by 0.6, which limits the widening.
    return ((width < 0.0f ? width : 0.6f * width) + 1.0f) * 0.5f;
}

LateReverbStage*
makeLateReverbStage (double sampleRate, std::uint64_t blockSize, std::uint64_t irLength, float earlyLate, float width)
{
    auto s = std::make_unique<LateReverbStage>();
    s->blockSize = blockSize;
    s->irLength = irLength;
    s->leftConvolution = std::make_unique<kdsp::StaggeredConvolution> (blockSize, irLength);
    s->rightConvolution = std::make_unique<kdsp::StaggeredConvolution> (blockSize, irLength);
    // Reserves the staging sets here, where an exception can still be passed on; the staging
    // functions are noexcept and run during playback.
    s->leftConvolution->reserveStagedResponse();
    s->rightConvolution->reserveStagedResponse();
    s->midSide.reset (kdsp::makeMidSideToStereoProcessor (blockSize));
    s->lateGainRamp.reset (kdsp::makeRampGenerator (gainRampMs, 1.0f, sampleRate));
    s->lateGains = kdsp::AlignedSamples (blockSize);
    s->width = computeWidthFactor (width);
    s->lateGainRamp->setTarget (lateShare (earlyLate));
    return s.release();
}

void freeLateReverbStage (LateReverbStage* s) noexcept
{
    delete s;
}

void setImpulseResponses (LateReverbStage& s, float* left, float* right, std::uint64_t length) noexcept
{
    length = std::min (length, s.irLength);
    kdsp::setImpulseResponseFrom (*s.leftConvolution, left, length);
    kdsp::setImpulseResponseFrom (*s.rightConvolution, right, length);
}

std::uint64_t getPartitionCount (const LateReverbStage& s) noexcept
{
    return s.leftConvolution->getPartitionCount();
}

void stageImpulseResponses (LateReverbStage& s,
                            float* left,
                            float* right,
                            std::uint64_t length,
                            std::uint64_t first,
                            std::uint64_t count) noexcept
{
    length = std::min (length, s.irLength);
    // The whole response is passed for every slice; first and count pick the partitions to
    // transform.
    s.leftConvolution->stageImpulseResponse ({ left, length }, first, count);
    s.rightConvolution->stageImpulseResponse ({ right, length }, first, count);
}

void commitStagedImpulseResponses (LateReverbStage& s) noexcept
{
    // Both sides are committed in one call, so left and right change to the new responses at the
    // same block.
    s.leftConvolution->commitStagedResponse();
    s.rightConvolution->commitStagedResponse();
}

std::uint64_t getSwitchBlockCount (const LateReverbStage& s) noexcept
{
    return s.leftConvolution->getSwitchBlockCount();
}

void setEarlyLate (LateReverbStage& s, float percent) noexcept
{
    s.lateGainRamp->setTarget (lateShare (percent));
}

void settle (LateReverbStage& s) noexcept
{
    s.lateGainRamp->jumpToTarget();
}

void setStereoWidth (LateReverbStage& s, float width) noexcept
{
    s.width = computeWidthFactor (width);
}

void process (LateReverbStage& s, float* left, float* right, std::uint64_t count) noexcept
{
    if (count != s.blockSize || count == 0)
        return;

    applyCrossFeed (left, right, count);
    kdsp::processChannel (*s.leftConvolution, left, count);
    kdsp::processChannel (*s.rightConvolution, right, count);

    // The ramp runs once per block and both sides share its gains. Running it per side would
    // advance the glide twice and give the sides different levels.
    kdsp::processChannel (*s.lateGainRamp, s.lateGains.data(), count);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        left[i] *= s.lateGains[i];
        right[i] *= s.lateGains[i];
    }

    // The first pass leaves mid (L + R) in left and side (L - R) in right, and the second pass
    // turns the weighted pair back into left and right. With a width factor of 0.5 this returns
    // the input; with 0.8 the left output is 1.3 L - 0.3 R.
    kdsp::processStereo (*s.midSide, left, right, count);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        left[i] *= 0.5f;
        right[i] *= s.width;
    }
    kdsp::processStereo (*s.midSide, left, right, count);
}
} // namespace fenvox::reverb::engine

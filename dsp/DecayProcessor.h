#pragma once

#include "dsp/IChannelProcessor.h"

namespace fenvox::kdsp
{
/** Imposes a fade linear in dB on a whole block (an impulse response): 0 dB at the first sample,
    the decay at the last, quantised to 0.1 dB through dbToGainTable. */
class IDecayProcessor : public IChannelProcessor
{
public:
    /** Takes effect at the next process call. */
    virtual void setDecay (float db) = 0;
};

class DecayProcessor final : public IDecayProcessor
{
public:
    explicit DecayProcessor (float decayDb) noexcept;

    /** Blocks of fewer than 2 samples are left unchanged. Decays outside [-255, +45] dB are
        clamped to that range; a NaN decay counts as 0 dB and leaves the block unchanged. */
    void process (kutil::ChannelView block) noexcept override;
    /** The part of process's fade over a block of totalCount samples that falls on the samples
        [offset, offset + segment.count): a block shaped segment by segment is the same, bit for
        bit, as the block shaped at once. */
    void processSegment (kutil::ChannelView segment, std::uint64_t offset, std::uint64_t totalCount) noexcept;
    void setDecay (float db) noexcept override;

    float getDecay() const noexcept { return decayDb; }

private:
    float decayDb;
};
} // namespace fenvox::kdsp

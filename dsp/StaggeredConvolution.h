#pragma once

#include "dsp/AlignedSamples.h"
#include "dsp/Convolution.h"
#include "dsp/IChannelProcessor.h"
#include "dsp/IConvolution.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fenvox::kdsp
{
/** A convolution of one channel with a long impulse response, without latency of its own, whose
    cost is spread evenly over the blocks.

    A uniform convolution of block N reads every partition spectrum and every input spectrum in
    every block: for seconds of response at a small N that is megabytes per block, and the block
    time follows the memory traffic. Here the response is split in two. The head, the first
    M - N samples (M = k N, about 512), is a uniform convolution of block N. The tail is cut into
    up to k equal segments, each a uniform convolution of block M; segment j runs in every k-th
    block only (block number mod k = j), on the input delayed by its offset in the tail, and its M
    outputs are played over this block and the next k - 1. A segment's result is thus M - N
    samples late, which is where the tail begins. Each block runs the head and one segment: about
    1 / k of the tail's spectra, and two transforms of 2M points.

    The response is staged for a later switch in partitions of N samples, as with Convolution: the
    head's partitions are those, a tail partition (of M samples) is transformed with the slice
    that holds its last N samples. A commit switches the head at once and each segment when it
    next runs, so that its results already playing keep the response they were made with: the
    switch spreads over this block and the k - 1 after it (switching every segment at once would
    cost a pass over the whole tail in one block). For k = 1 (N of about 1024 and more) the whole
    response is one segment, a plain uniform convolution that switches at once. All buffers are
    made at construction; process, staging and commit allocate nothing and lock nothing. */
class StaggeredConvolution final : public IConvolution, public IChannelProcessor
{
public:
    /** Throws std::invalid_argument for a block size of 0, std::bad_alloc when memory runs out and
        std::runtime_error when the transforms cannot be planned. */
    StaggeredConvolution (std::uint64_t blockSize, std::uint64_t irLength);
    ~StaggeredConvolution() override;
    StaggeredConvolution (const StaggeredConvolution&) = delete;
    StaggeredConvolution& operator= (const StaggeredConvolution&) = delete;

    void process (kutil::ChannelView block) override;
    /** Consumes N input samples (zeros past the input's end) and writes min(input count, output
        count, N) output samples. */
    void process (kutil::ChannelView input, kutil::ChannelView output) override;
    /** At most irLength samples are used. */
    void setImpulseResponse (kutil::ChannelView response) override;

    /** Second sets of spectra for staged responses. Allocates. Throws std::bad_alloc. */
    void reserveStagedResponse();
    /** Stages partitions [first, first + count) of N samples of the response (zeros past its end),
        transforming every tail partition whose last N samples lie among them. Samples of the
        response past the last of these partitions are not read. A switch still under way is
        completed first. Real-time safe. */
    void stageImpulseResponse (kutil::ChannelView response, std::uint64_t first, std::uint64_t count) noexcept;
    /** The staged response is the one in use from the next process call on, and in the whole
        output getSwitchBlockCount blocks after it. */
    void commitStagedResponse() noexcept;
    /** The blocks after the first one of a commit in which output of the replaced response still
        plays: k - 1, or 0 without a tail. */
    std::uint64_t getSwitchBlockCount() const noexcept { return segments.empty() ? 0 : stagger - 1; }

    /** Partitions of N samples: max(1, ceil(irLength / N)), as Convolution counts them. */
    std::uint64_t getPartitionCount() const noexcept { return partitionCount; }
    /** k: the blocks over which the tail's segments take turns. */
    std::uint64_t getStagger() const noexcept { return stagger; }
    std::uint64_t getSegmentCount() const noexcept { return static_cast<std::uint64_t> (segments.size()); }

    /** k for a block size: 512 / N, at least 1 and at most 64. */
    static std::uint64_t computeStagger (std::uint64_t blockSize);

private:
    /** The segment's part of the response, {null, 0} where the response ends before it. */
    kutil::ChannelView segmentView (kutil::ChannelView response, std::uint64_t segment) const noexcept;
    float* resultOf (std::uint64_t segment) const noexcept { return segmentResults.data() + segment * tailBlockSize; }
    /** Swaps in the staged spectra of every segment that has not run since the last commit. */
    void completeSwitch() noexcept;

    std::uint64_t blockSize;
    std::uint64_t irLength;
    std::uint64_t partitionCount;
    std::uint64_t stagger;
    std::uint64_t tailBlockSize;
    std::uint64_t headLength;
    std::uint64_t segmentLength = 0;
    std::uint64_t partitionsPerSegment = 0;
    std::unique_ptr<Convolution> head;
    std::vector<std::unique_ptr<Convolution>> segments;
    // The last historyLength input samples, written one block at a time at historyPosition.
    AlignedSamples history;
    std::uint64_t historyLength = 0;
    std::uint64_t historyPosition = 0;
    // Each segment's latest M outputs, played from the block that made them on.
    AlignedSamples segmentResults;
    AlignedSamples segmentWindow;
    AlignedSamples headResult;
    std::uint64_t blockNumber = 0;
    // Segments that swap in their staged spectra before they next run.
    std::vector<bool> switchPending;
};
} // namespace fenvox::kdsp

/*
 * Convolves one channel with a long response by running a short-block head in every call and at
 * most one long-block tail segment in turn. Input goes into a ring buffer, from which each segment
 * takes a delayed window when blockNumber reaches its index. Its result is kept and played in
 * slices over the following calls, added to the head's output. A new response is staged piece by
 * piece and then committed; the head switches at once, while flags in switchPending defer each
 * segment's switch to its next turn.
 */
#include "dsp/StaggeredConvolution.h"

#include <algorithm>
#include <cstring>

namespace fenvox::kdsp
{
namespace
{
    constexpr std::uint64_t tailBlockTarget = 512;
    constexpr std::uint64_t largestStagger = 64;

    std::uint64_t divideRoundingUp (std::uint64_t value, std::uint64_t divisor) noexcept
    {
        // Adding divisor - 1 before dividing could overflow for large values; testing the
        // remainder cannot.
        return value / divisor + (value % divisor != 0 ? 1 : 0);
    }
} // namespace

std::uint64_t StaggeredConvolution::computeStagger (std::uint64_t blockSize)
{
    // A block size of 128 gives 4; 1024 gives 0, raised to 1; 4 gives 128, lowered to 64.
    return blockSize == 0 ? 1 : std::clamp<std::uint64_t> (tailBlockTarget / blockSize, 1, largestStagger);
}

// The initialisers build on each other in declaration order: stagger, then tailBlockSize, then
// headLength. For N = 128 and a response of 4000 samples they give 4, 512 and 384.
StaggeredConvolution::StaggeredConvolution (std::uint64_t blockSizeToUse, std::uint64_t irLengthToUse)
    : blockSize (blockSizeToUse),
      irLength (irLengthToUse),
      partitionCount (Convolution::computePartitionCount (blockSizeToUse, irLengthToUse)),
      stagger (computeStagger (blockSizeToUse)),
      tailBlockSize (stagger * blockSizeToUse),
      headLength (std::min (irLengthToUse, tailBlockSize - blockSizeToUse))
{
    if (headLength > 0)
        head = std::make_unique<Convolution> (blockSize, headLength);

    historyLength = blockSize;
    const std::uint64_t tailLength = irLength - headLength;
    if (tailLength > 0)
    {
        const std::uint64_t tailPartitions = divideRoundingUp (tailLength, tailBlockSize);
        // A tail with fewer partitions than stagger gets one segment per partition. In the
        // 4000-sample example the tail of 3616 samples makes 8 partitions, hence 2 per segment, 4
        // segments of 1024 samples and a history of 3 x 1024 + 512 = 3584.
        partitionsPerSegment = divideRoundingUp (tailPartitions, std::min (stagger, tailPartitions));
        const std::uint64_t segmentCount = divideRoundingUp (tailPartitions, partitionsPerSegment);
        segmentLength = partitionsPerSegment * tailBlockSize;
        segments.reserve (segmentCount);
        switchPending.assign (segmentCount, false);
        for (std::uint64_t j = 0; j < segmentCount; ++j)
            segments.push_back (std::make_unique<Convolution> (tailBlockSize, segmentLength));
        // Segment j reads the tailBlockSize samples that ended j segment lengths ago.
        historyLength = (segmentCount - 1) * segmentLength + tailBlockSize;
    }
    // historyLength is a multiple of blockSize in both cases, so the one-block writes in process
    // never straddle the end of the ring.
    history = AlignedSamples (historyLength);
    segmentResults = AlignedSamples (segments.size() * tailBlockSize);
    segmentWindow = AlignedSamples (tailBlockSize);
    headResult = AlignedSamples (blockSize);
}

StaggeredConvolution::~StaggeredConvolution() = default;

kutil::ChannelView StaggeredConvolution::segmentView (kutil::ChannelView response, std::uint64_t segment) const noexcept
{
    const std::uint64_t count = response.data != nullptr ? std::min (response.count, irLength) : 0;
    const std::uint64_t offset = headLength + segment * segmentLength;
    // Must come before the unsigned subtraction below, which would wrap around for a response that
    // ends before this segment.
    if (count <= offset)
        return { nullptr, 0 };
    return { response.data + offset, std::min (count - offset, segmentLength) };
}

void StaggeredConvolution::setImpulseResponse (kutil::ChannelView response)
{
    // A flag left set would make process swap staged spectra in over the response that is set
    // here.
    completeSwitch();
    const std::uint64_t count = response.data != nullptr ? std::min (response.count, irLength) : 0;
    if (head != nullptr)
        head->setImpulseResponse ({ count > 0 ? response.data : nullptr, std::min (count, headLength) });
    for (std::uint64_t j = 0; j < segments.size(); ++j)
        segments[j]->setImpulseResponse (segmentView (response, j));
}

void StaggeredConvolution::reserveStagedResponse()
{
    if (head != nullptr)
        head->reserveStagedResponse();
    for (auto& segment : segments)
        segment->reserveStagedResponse();
}

void StaggeredConvolution::stageImpulseResponse (kutil::ChannelView response,
                                                 std::uint64_t first,
                                                 std::uint64_t count) noexcept
{
    if (first >= partitionCount)
        return;
    // Segments still waiting to switch need their staged spectra, which the staging below would
    // overwrite.
    completeSwitch();
    // Limiting count before the addition keeps a huge count from overflowing the sum.
    const std::uint64_t end = first + std::min (count, partitionCount - first);
    const std::uint64_t responseCount = response.data != nullptr ? std::min (response.count, irLength) : 0;
    if (head != nullptr)
        head->stageImpulseResponse (
            { responseCount > 0 ? response.data : nullptr, std::min (responseCount, headLength) }, first, end - first);
    if (segments.empty())
        return;

    // Tail partition q ends with partition headPartitions + (q + 1) k - 1 of N samples (the last
    // partitions for those that reach past the response).
    const std::uint64_t headPartitions = headLength / blockSize;
    // With 3 head partitions, a stagger of 4 and 32 partitions in all, tail partition 0 ends with
    // partition 6, and tail partition 7 is capped from 34 to 31.
    const auto lastOf = [this, headPartitions] (std::uint64_t q) {
        return std::min (headPartitions + (q + 1) * stagger, partitionCount) - 1;
    };
    const std::uint64_t tailPartitions = segments.size() * partitionsPerSegment;
    // Jumps to the first tail partition that ends at or after first: with 3 head partitions and a
    // stagger of 4, first = 6 gives 0 and first = 7 gives 1. The condition keeps the subtraction
    // from wrapping when first lies in the head.
    std::uint64_t q = first + 1 > headPartitions ? divideRoundingUp (first + 1 - headPartitions, stagger) - 1 : 0;
    for (; q < tailPartitions && lastOf (q) < end; ++q)
        if (lastOf (q) >= first)
        {
            const std::uint64_t segment = q / partitionsPerSegment;
            segments[segment]->stageImpulseResponse (segmentView (response, segment), q % partitionsPerSegment, 1);
        }
}

void StaggeredConvolution::completeSwitch() noexcept
{
    for (std::uint64_t j = 0; j < segments.size(); ++j)
        if (switchPending[j])
        {
            segments[j]->commitStagedResponse();
            switchPending[j] = false;
        }
}

void StaggeredConvolution::commitStagedResponse() noexcept
{
    // Without this, a flag still set from an earlier commit would stand for two commits but cause
    // a single swap.
    completeSwitch();
    if (head != nullptr)
        head->commitStagedResponse();
    std::fill (switchPending.begin(), switchPending.end(), true);
}

void StaggeredConvolution::process (kutil::ChannelView block)
{
    // Working in place is possible because the input is copied to the history before any output is
    // written.
    process (block, block);
}

void StaggeredConvolution::process (kutil::ChannelView input, kutil::ChannelView output)
{
    float* newest = history.data() + historyPosition;
    const std::uint64_t inputCount = input.data != nullptr ? std::min (input.count, blockSize) : 0;
    if (inputCount > 0)
        std::memmove (newest, input.data, inputCount * sizeof (float));
    // A short or missing input still advances time by a whole block, so the rest is silence rather
    // than old history.
    std::fill (newest + inputCount, newest + blockSize, 0.0f);

    if (head != nullptr)
        head->process ({ newest, blockSize }, { headResult.data(), blockSize });

    const std::uint64_t phase = blockNumber;
    // With fewer segments than stagger, the remaining turns run the head alone.
    if (phase < segments.size())
    {
        const std::uint64_t end = historyPosition + blockSize;
        // Adding historyLength first keeps the unsigned difference from going below zero, since
        // the largest delay plus the window equals historyLength. With a history of 3584, position
        // 0, phase 1 and segments of 1024, the start is 128 + 3584 - 1024 - 512 = 2176.
        const std::uint64_t start = (end + historyLength - phase * segmentLength - tailBlockSize) % historyLength;
        const std::uint64_t beforeWrap = std::min (tailBlockSize, historyLength - start);
        // The window may cross the end of the ring, so it is joined from two pieces; the second is
        // empty when it does not.
        std::memcpy (segmentWindow.data(), history.data() + start, beforeWrap * sizeof (float));
        std::memcpy (segmentWindow.data() + beforeWrap, history.data(), (tailBlockSize - beforeWrap) * sizeof (float));
        if (switchPending[phase])
        {
            segments[phase]->commitStagedResponse();
            switchPending[phase] = false;
        }
        segments[phase]->process ({ segmentWindow.data(), tailBlockSize }, { resultOf (phase), tailBlockSize });
    }

    const std::uint64_t outputCount = output.data != nullptr ? std::min ({ input.count, output.count, blockSize }) : 0;
    // The head's result overwrites the output, so it has to come before the segments are added.
    std::copy (headResult.data(), headResult.data() + outputCount, output.data);
    for (std::uint64_t j = 0; j < segments.size(); ++j)
    {
        // Segment j made its result (j - phase) mod k blocks ago.
        const std::uint64_t age = phase >= j ? phase - j : phase + stagger - j;
        // With a stagger of 4, phase 1 and segment 3 the age is 2, so the third block of that
        // result plays now.
        const float* due = resultOf (j) + age * blockSize;
        for (std::uint64_t i = 0; i < outputCount; ++i)
            output.data[i] += due[i];
    }

    historyPosition = historyPosition + blockSize == historyLength ? 0 : historyPosition + blockSize;
    blockNumber = phase + 1 == stagger ? 0 : phase + 1;
}
} // namespace fenvox::kdsp

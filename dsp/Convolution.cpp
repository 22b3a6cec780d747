/*
 * Convolves a stream block by block in the frequency domain. Setting or staging a response fills a
 * set of partition spectra; process adds the newest input spectrum to a ring, sums the products of
 * ring and active partitions, and transforms the sum back. Each process call advances the stream
 * by a full block, even when its input is shorter. Staging works on a second set, and commit
 * exchanges the two set pointers, so all partitions must be staged before the commit.
 */
#include "dsp/Convolution.h"

#include "dsp/AlignedMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace fenvox::kdsp
{
namespace
{
    constexpr std::uint64_t complexPerAlignment = spectrumAlignment / sizeof (Complex);
    constexpr std::uint64_t floatsPerAlignment = spectrumAlignment / sizeof (float);

    std::uint64_t roundUp (std::uint64_t value, std::uint64_t multiple) noexcept
    {
        // With a multiple of 8, 513 becomes 520 and 520 stays 520.
        return (value + multiple - 1) / multiple * multiple;
    }

    std::uint64_t checkedBlockSize (std::uint64_t blockSize)
    {
        if (blockSize == 0)
            throw std::invalid_argument ("Convolution: block size must not be 0");
        return blockSize;
    }

    // Each spectrum of a set starts on a 64-byte boundary: the set's stride is N + 1 values rounded up
    // to whole 64-byte lines, and the values past N + 1 stay zero.
    std::uint64_t spectrumStride (std::uint64_t blockSize) noexcept
    {
        return roundUp (blockSize + 1, complexPerAlignment);
    }

    std::uint64_t timeStride (std::uint64_t blockSize) noexcept
    {
        // Rounding keeps the second and third buffers aligned too: with 16 floats to a line, a
        // block size of 100 needs 200 floats and gets 208.
        return roundUp (2 * blockSize, floatsPerAlignment);
    }

    float* allocateTimeStorage (std::uint64_t blockSize)
    {
        return static_cast<float*> (allocateAlignedZeroed (3 * timeStride (blockSize) * sizeof (float)));
    }
} // namespace

float reciprocal (std::uint64_t n) noexcept
{
    return 1.0f / static_cast<float> (n);
}

std::uint64_t Convolution::computePartitionCount (std::uint64_t blockSize, std::uint64_t irLength)
{
    checkedBlockSize (blockSize);
    // Rounds up without adding to irLength, which could wrap: 1000 samples in blocks of 256 give 3
    // + 1 = 4.
    const std::uint64_t exact = irLength / blockSize + (irLength % blockSize != 0 ? 1 : 0);
    // The constructor multiplies the count by the block size, so that product must fit in 64 bits.
    if (exact > std::numeric_limits<std::uint64_t>::max() / blockSize)
        throw std::bad_alloc();

    // The quotient is taken in single precision; beyond 2^24 samples its rounding could give one
    // partition too few, and the exact count is used then.
    const float quotient = std::ceil (static_cast<float> (irLength) / static_cast<float> (blockSize));
    std::uint64_t count = exact;
    // The bound keeps the conversion to an integer in range. A quotient rounded upwards is
    // accepted, as it only adds partitions of zeros.
    if (quotient < 9.0e18f && static_cast<std::uint64_t> (quotient) >= exact)
        count = static_cast<std::uint64_t> (quotient);
    // An empty response still gets one partition, so the ring and the spectra sets are never
    // empty.
    return std::max<std::uint64_t> (1, count);
}

void Convolution::AlignedDeleter::operator() (float* memory) const noexcept
{
    freeAligned (memory);
}

// Members are initialised in the order of their declaration, and many initialisers read earlier
// members: the sizes come first, then the storage, the channel pointers into it, the buffers and
// their views. Reordering the declarations would read members before they are set.
Convolution::Convolution (std::uint64_t blockSizeToUse, std::uint64_t irLength)
    : blockSize (checkedBlockSize (blockSizeToUse)),
      transformSize (2 * blockSize),
      binCount (blockSize + 1),
      partitionCount (computePartitionCount (blockSize, irLength)),
      scale (reciprocal (transformSize)),
      impulseResponseStore (1, kutil::BufferSize { partitionCount * blockSize, 0 }),
      inputSpectra (partitionCount, spectrumStride (blockSize)),
      partitionSpectra (partitionCount, spectrumStride (blockSize)),
      timeStorage (allocateTimeStorage (blockSize)),
      stagingChannels { timeStorage.get() },
      windowChannels { timeStorage.get() + timeStride (blockSize) },
      resultChannels { timeStorage.get() + 2 * timeStride (blockSize) },
      partitionStaging (1, kutil::BufferSize { transformSize, 0 }, stagingChannels),
      inputWindow (1, kutil::BufferSize { transformSize, 0 }, windowChannels),
      result (1, kutil::BufferSize { transformSize, 0 }, resultChannels),
      resultView (result.getChannelView (0)),
      resultSecondHalfView (result.getChannelViewFrom (blockSize)),
      stagingView (partitionStaging.getChannelView (0)),
      inputWindowView (inputWindow.getChannelView (0)),
      accumulator (binCount),
      forwardTransform (makeRealDft (transformSize)),
      inverseTransform (makeRealDft (transformSize)),
      multiplyAccumulate (getMultiplyAccumulateKernel())
{
}

Convolution::~Convolution() = default;

// Rewrites the partition set that process reads, so it must not run at the same time as process.
void Convolution::setImpulseResponse (kutil::ChannelView response)
{
    const std::uint64_t storeSize = partitionCount * blockSize;
    const std::uint64_t count = response.data != nullptr ? std::min (response.count, storeSize) : 0;
    float* store = impulseResponseStore.getChannel (0);
    if (count > 0)
        std::memmove (store, response.data, count * sizeof (float));
    // An old, longer response must not survive behind a shorter one.
    std::fill (store + count, store + storeSize, 0.0f);

    for (std::uint64_t i = 0; i < partitionCount; ++i)
        transformPartition (store, storeSize, i, *activeSpectra);
}

// Partitions are stored in reverse, partition p in slot P - 1 - p, so that process can walk both
// sets upwards while pairing the newest input with partition 0.
void Convolution::transformPartition (const float* response,
                                      std::uint64_t responseCount,
                                      std::uint64_t partition,
                                      ComplexBufferSet& spectra) noexcept
{
    // Only the first half is ever written, so the second half stays zero.
    const std::uint64_t start = partition * blockSize;
    // The test keeps the subtraction from wrapping. With blocks of 256 and 1000 samples, partition
    // 3 starts at 768 and takes 232 samples, followed by 24 zeros; a partition past the end
    // becomes all zeros.
    const std::uint64_t count = start < responseCount ? std::min (blockSize, responseCount - start) : 0;
    if (count > 0)
        std::memcpy (stagingView.data, response + start, count * sizeof (float));
    std::fill (stagingView.data + count, stagingView.data + blockSize, 0.0f);
    runForwardDft (forwardTransform.get(), stagingView.data, spectra.get (partitionCount - 1 - partition).getData());
}

void Convolution::reserveStagedResponse()
{
    // Tests the owner, not stagedSpectra: after a commit the owned set may be the active one, and
    // replacing it would free spectra in use.
    if (stagedPartitionSpectra != nullptr)
        return;
    stagedPartitionSpectra = std::make_unique<ComplexBufferSet> (partitionCount, spectrumStride (blockSize));
    stagedSpectra = stagedPartitionSpectra.get();
}

// Uses the same staging buffer as setImpulseResponse, so the two must not overlap. After a commit
// the staging set holds the replaced response, and partitions not staged again would bring its
// parts back.
void Convolution::stageImpulseResponse (kutil::ChannelView response, std::uint64_t first, std::uint64_t count) noexcept
{
    if (stagedSpectra == nullptr || first >= partitionCount)
        return;
    const std::uint64_t responseCount = response.data != nullptr ? response.count : 0;
    // Limiting count before the addition keeps first + count from wrapping.
    const std::uint64_t end = first + std::min (count, partitionCount - first);
    for (std::uint64_t i = first; i < end; ++i)
        transformPartition (response.data, responseCount, i, *stagedSpectra);
}

void Convolution::commitStagedResponse() noexcept
{
    // Only pointers change places. The input spectra stay, so the new response also applies to
    // input from earlier blocks.
    if (stagedSpectra != nullptr)
        std::swap (activeSpectra, stagedSpectra);
}

void Convolution::process (kutil::ChannelView block)
{
    process (block, block);
}

void Convolution::process (kutil::ChannelView input, kutil::ChannelView output)
{
    float* window = inputWindowView.data;
    // The window holds the previous block followed by the current one; the halves do not overlap,
    // so memcpy is enough.
    std::memcpy (window, window + blockSize, blockSize * sizeof (float));
    const std::uint64_t inputCount = input.data != nullptr ? std::min (input.count, blockSize) : 0;
    if (inputCount > 0)
        std::memmove (window + blockSize, input.data, inputCount * sizeof (float));
    std::fill (window + blockSize + inputCount, window + transformSize, 0.0f);

    runForwardDft (forwardTransform.get(), window, inputSpectra.get (spectrumPosition).getData());
    // The new spectrum has replaced the oldest; the position now points at the oldest one left,
    // which is the slot to overwrite next.
    spectrumPosition = spectrumPosition + 1 == partitionCount ? 0 : spectrumPosition + 1;

    // Partition slot i meets input slot (i + position) mod P; the two loops avoid the modulo.
    accumulator.clear();
    Complex* sum = accumulator.getData();
    // With P = 4 and the newest spectrum in slot 1, the position is 2 and wrap is 2: partition
    // slots 0 to 3 meet input slots 2, 3, 0 and 1, from oldest to newest.
    const std::uint64_t wrap = partitionCount - spectrumPosition;
    for (std::uint64_t i = 0; i < wrap; ++i)
        multiplyAccumulate (inputSpectra.get (i + spectrumPosition).getData(), activeSpectra->get (i).getData(), sum,
                            binCount);
    for (std::uint64_t i = wrap; i < partitionCount; ++i)
        multiplyAccumulate (inputSpectra.get (i - wrap).getData(), activeSpectra->get (i).getData(), sum, binCount);

    // The accumulator is cleared before every use, so the inverse transform may consume it.
    runBackwardDft (inverseTransform.get(), sum, resultView.data);

    // The first half of the result is the circular wrap-around; the second is this block's output.
    const std::uint64_t outputCount = output.data != nullptr ? std::min ({ input.count, output.count, blockSize }) : 0;
    const float* tail = resultSecondHalfView.data;
    // The input was copied into the window earlier, so output may be the same memory. The factor 1
    // / 2N is applied here, to the written samples only.
    for (std::uint64_t i = 0; i < outputCount; ++i)
        output.data[i] = tail[i] * scale;
}
} // namespace fenvox::kdsp

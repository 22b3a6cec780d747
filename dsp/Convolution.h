#pragma once

#include "dsp/AudioBuffer.h"
#include "dsp/ComplexBuffer.h"
#include "dsp/ComplexBufferSet.h"
#include "dsp/IChannelProcessor.h"
#include "dsp/IConvolution.h"
#include "dsp/MultiplyAccumulate.h"
#include "dsp/RealDft.h"

#include <cstdint>
#include <memory>

namespace fenvox::kdsp
{
/** 1 / n as float. */
float reciprocal (std::uint64_t n) noexcept;

/** Uniformly partitioned overlap-save convolution of one channel, without latency of its own.

    The impulse response is cut into P partitions of one block (N samples), each transformed once
    (2N-point real transform) when the response is set. Each block costs one forward transform, P
    spectral multiply-accumulates against a frequency-domain delay line of the last P input
    spectra, and one inverse transform. All buffers are made at construction; process allocates
    nothing and locks nothing.

    Inputs shorter than N are read as zeros after their end; at most N output samples are written.
    A response longer than P x N is cut to P x N samples; a shorter one leaves the rest of the
    response zero. */
class Convolution final : public IConvolution, public IChannelProcessor
{
public:
    /** Throws std::invalid_argument for a block size of 0, std::bad_alloc when memory runs out
        and std::runtime_error when the transforms cannot be planned. */
    Convolution (std::uint64_t blockSize, std::uint64_t irLength);
    ~Convolution() override;
    Convolution (const Convolution&) = delete;
    Convolution& operator= (const Convolution&) = delete;

    /** Writes min(block count, N) samples. */
    void process (kutil::ChannelView block) override;
    /** Consumes N input samples (zeros past the input's end) and writes min(input count, output
        count, N) output samples. */
    void process (kutil::ChannelView input, kutil::ChannelView output) override;
    void setImpulseResponse (kutil::ChannelView response) override;

    /** Makes a second set of partition spectra, so that a new response can be transformed a few
        partitions at a time while the current one keeps playing. Allocates: call it where the
        convolution is built. Throws std::bad_alloc. */
    void reserveStagedResponse();
    bool hasStagedResponse() const noexcept { return stagedSpectra != nullptr; }
    /** Transforms partitions [first, first + count) of the response (zeros past its end, partitions
        past P ignored) into the staged set; the response in use is untouched. Does nothing without
        reserveStagedResponse. Real-time safe. */
    void stageImpulseResponse (kutil::ChannelView response, std::uint64_t first, std::uint64_t count) noexcept;
    /** From the next process call on, the staged response is the one in use, and the one replaced
        becomes the staging set. Does nothing without reserveStagedResponse. */
    void commitStagedResponse() noexcept;

    std::uint64_t getBlockSize() const noexcept { return blockSize; }
    std::uint64_t getPartitionCount() const noexcept { return partitionCount; }

    /** max(1, ceil(irLength / blockSize)), never fewer partitions than the response needs. */
    static std::uint64_t computePartitionCount (std::uint64_t blockSize, std::uint64_t irLength);

private:
    struct AlignedDeleter
    {
        void operator() (float* memory) const noexcept;
    };

    void transformPartition (const float* response,
                             std::uint64_t responseCount,
                             std::uint64_t partition,
                             ComplexBufferSet& spectra) noexcept;

    std::uint64_t blockSize;
    std::uint64_t transformSize;
    std::uint64_t binCount;
    std::uint64_t partitionCount;
    float scale;
    std::uint64_t spectrumPosition = 0;
    kutil::AudioBuffer<float> impulseResponseStore;
    ComplexBufferSet inputSpectra;
    ComplexBufferSet partitionSpectra;
    std::unique_ptr<ComplexBufferSet> stagedPartitionSpectra;
    ComplexBufferSet* activeSpectra = &partitionSpectra;
    ComplexBufferSet* stagedSpectra = nullptr;
    // The three time-domain buffers share one 64-byte aligned allocation, so that the transforms
    // run on aligned data.
    std::unique_ptr<float, AlignedDeleter> timeStorage;
    float* stagingChannels[1];
    float* windowChannels[1];
    float* resultChannels[1];
    kutil::AudioBuffer<float> partitionStaging;
    kutil::AudioBuffer<float> inputWindow;
    kutil::AudioBuffer<float> result;
    kutil::ChannelView resultView;
    kutil::ChannelView resultSecondHalfView;
    kutil::ChannelView stagingView;
    kutil::ChannelView inputWindowView;
    ComplexBuffer accumulator;
    std::unique_ptr<RealDft, RealDftDeleter> forwardTransform;
    std::unique_ptr<RealDft, RealDftDeleter> inverseTransform;
    MultiplyAccumulateKernel multiplyAccumulate;
};
} // namespace fenvox::kdsp

#pragma once

#include <boost/circular_buffer.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace fenvox::reverb::engine
{
/** Turns stereo calls of any length into fixed blocks of N samples, at the price of exactly N
    samples of latency. Input is queued until a whole block is there; the block is processed and
    queued for output, which was primed with N zeros. All storage is made at construction. */
class BlockFifo
{
public:
    /** Runs one block in place: the two channel pointers (left, right) and the sample count N. */
    using BlockFunction = std::function<void (float* const* channels, std::uint64_t sampleCount)>;
    /** Told of each full block that passes under bypass: the sample count N. */
    using BypassFunction = std::function<void (std::uint64_t sampleCount)>;

    BlockFifo (std::uint64_t blockSize, BlockFunction blockFunction, BypassFunction bypassFunction = {});

    /** Queues the input, runs at most one block and hands back as many samples as it got, in place.
        Under bypass a full block passes unprocessed, and the bypass function hears of it. Calls
        longer than N are worked through in pieces of at most N samples, so they neither overflow
        the queues nor lose samples. */
    void process (float* const* channels, std::uint64_t sampleCount, bool bypass) noexcept;

    std::uint64_t getBlockSize() const noexcept { return blockSize; }

private:
    void processPiece (float* const* channels, std::uint64_t sampleCount, bool bypass) noexcept;

    std::uint64_t blockSize;
    std::array<boost::circular_buffer<float>, 2> inputQueues;
    std::array<boost::circular_buffer<float>, 2> outputQueues;
    std::array<std::vector<float>, 2> blockStorage;
    std::array<float*, 2> blockChannels;
    BlockFunction blockFunction;
    BypassFunction bypassFunction;
};
} // namespace fenvox::reverb::engine

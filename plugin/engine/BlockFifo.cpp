/*
 * Cuts stereo audio from calls of varying length into blocks of exactly blockSize samples and
 * hands back as many samples as it took, blockSize samples late. process splits a long call into
 * pieces; processPiece queues a piece, runs at most one block and only then overwrites the
 * caller's buffers from the output queues. Between pieces the input and output queue of a channel
 * together hold blockSize samples, so the output does not run short and a capacity of 2 * n is
 * enough.
 */
#include "plugin/engine/BlockFifo.h"

#include <algorithm>
#include <utility>

namespace fenvox::reverb::engine
{
BlockFifo::BlockFifo (std::uint64_t n, BlockFunction function, BypassFunction bypassed)
    : blockSize (n),
      inputQueues { boost::circular_buffer<float> (2 * n), boost::circular_buffer<float> (2 * n) },
      outputQueues { boost::circular_buffer<float> (2 * n), boost::circular_buffer<float> (2 * n) },
      blockStorage { std::vector<float> (n), std::vector<float> (n) },
      blockChannels { blockStorage[0].data(), blockStorage[1].data() },
      blockFunction (std::move (function)),
      bypassFunction (std::move (bypassed))
{
    // With n = 4 and calls of 3 samples, the first call takes 3 of these zeros; the second brings
    // the input queue to 6, runs a block and leaves 2 samples in both queues.
    for (auto& queue : outputQueues)
        queue.insert (queue.end(), n, 0.0f);
}

void BlockFifo::process (float* const* channels, std::uint64_t sampleCount, bool bypass) noexcept
{
    if (blockSize == 0)
        return;

    std::uint64_t done = 0;
    while (done < sampleCount)
    {
        const auto piece = std::min (blockSize, sampleCount - done);
        float* const pieceChannels[2] = { channels[0] + done, channels[1] + done };
        processPiece (pieceChannels, piece, bypass);
        done += piece;
    }
}

void BlockFifo::processPiece (float* const* channels, std::uint64_t sampleCount, bool bypass) noexcept
{
    for (std::size_t c = 0; c < 2; ++c)
        for (std::uint64_t i = 0; i < sampleCount; ++i)
            inputQueues[c].push_back (channels[c][i]);

    // Both channels are queued in equal amounts, so the left queue's size speaks for both. Fewer
    // than blockSize samples were waiting and a piece adds at most blockSize, so one block per
    // piece keeps up.
    if (inputQueues[0].size() >= blockSize)
    {
        for (std::size_t c = 0; c < 2; ++c)
        {
            auto& queue = inputQueues[c];
            const auto available = std::min<std::uint64_t> (blockSize, queue.size());
            std::copy_n (queue.begin(), available, blockStorage[c].begin());
            std::fill (blockStorage[c].begin() + static_cast<std::ptrdiff_t> (available), blockStorage[c].end(), 0.0f);
            queue.erase_begin (available);
        }

        if (! bypass)
            blockFunction (blockChannels.data(), blockSize);
        else if (bypassFunction)
            bypassFunction (blockSize);

        for (std::size_t c = 0; c < 2; ++c)
            outputQueues[c].insert (outputQueues[c].end(), blockStorage[c].begin(), blockStorage[c].end());
    }

    for (std::size_t c = 0; c < 2; ++c)
    {
        auto& queue = outputQueues[c];
        const auto available = std::min<std::uint64_t> (sampleCount, queue.size());
        std::copy_n (queue.begin(), available, channels[c]);
        std::fill (channels[c] + available, channels[c] + sampleCount, 0.0f);
        queue.erase_begin (available);
    }
}
} // namespace fenvox::reverb::engine

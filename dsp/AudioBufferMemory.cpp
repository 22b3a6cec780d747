/*
 * Implements the two kinds of storage behind an audio buffer: one owned block, and a borrowed
 * table of channel pointers. Both use the same fill and scale helpers, the owned kind once over
 * the whole block and the borrowed kind channel by channel. The owned kind's pointer table is
 * derived from its block, so any code that replaces the block must rebuild the table.
 */
#include "dsp/AudioBufferMemory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kutil
{
namespace
{
    // Compares bytes because == would also accept -0.0, whose sign bit a memset to zero would
    // lose.
    template <typename Sample>
    bool isPositiveZero (Sample value) noexcept
    {
        Sample zero {};
        return std::memcmp (&value, &zero, sizeof (Sample)) == 0;
    }

    template <typename Sample>
    void fillSamples (Sample* data, std::uint64_t count, Sample value) noexcept
    {
        if (data == nullptr || count == 0)
            return;
        if (isPositiveZero (value))
            std::memset (data, 0, count * sizeof (Sample));
        else
            std::fill (data, data + count, value);
    }

    template <typename Sample>
    void scaleSamples (Sample* data, std::uint64_t count, Sample gain) noexcept
    {
        // A null channel is skipped, so a borrowed table may have gaps.
        if (data == nullptr)
            return;
        for (std::uint64_t i = 0; i < count; ++i)
            data[i] *= gain;
    }
} // namespace

template <typename Sample>
InternalAudioBufferMemory<Sample>::InternalAudioBufferMemory (std::uint64_t channels, BufferSize size)
    : storage (channels * size.samples, Sample {}), channelPointers (channels, nullptr)
{
    // Needs both vectors at their final size. Two channels of 4 samples make a block of 8, with
    // entries pointing at offsets 0 and 4.
    updateChannelPointers();
}

template <typename Sample>
Sample** InternalAudioBufferMemory<Sample>::getChannelPointers()
{
    // data() of an empty vector need not be null, so null is returned explicitly for callers that
    // test for it.
    return channelPointers.empty() ? nullptr : channelPointers.data();
}

template <typename Sample>
std::uint64_t InternalAudioBufferMemory<Sample>::getNumSamples() const noexcept
{
    // The length is not stored but derived, 8 values over 2 channels giving 4; the empty test
    // prevents a division by zero.
    return channelPointers.empty() ? 0 : storage.size() / channelPointers.size();
}

template <typename Sample>
void InternalAudioBufferMemory<Sample>::updateChannelPointers()
{
    const auto samples = getNumSamples();
    // With channels but no samples, the entries keep the null they were created with.
    if (channelPointers.empty() || samples == 0)
        return;
    for (std::size_t i = 0; i < channelPointers.size(); ++i)
        channelPointers[i] = storage.data() + i * samples;
}

template <typename Sample>
void InternalAudioBufferMemory<Sample>::fill (Sample value)
{
    fillSamples (storage.data(), storage.size(), value);
}

template <typename Sample>
void InternalAudioBufferMemory<Sample>::applyGain (Sample gain)
{
    scaleSamples (storage.data(), storage.size(), gain);
}

template <typename Sample>
void InternalAudioBufferMemory<Sample>::setSize (std::uint64_t channels, BufferSize size)
{
    // Both vectors are allocated before either swap, so a failed allocation throws with the old
    // contents and table intact. The old block is freed on return, which leaves pointers taken
    // earlier dangling.
    std::vector<Sample> newStorage (channels * size.samples, Sample {});
    std::vector<Sample*> newPointers (channels, nullptr);
    storage.swap (newStorage);
    channelPointers.swap (newPointers);
    updateChannelPointers();
}

template <typename Sample>
ExternalAudioBufferMemory<Sample>::ExternalAudioBufferMemory (std::uint64_t channels,
                                                              BufferSize bufferSize,
                                                              Sample** pointers) noexcept
    : numChannels (channels), size (bufferSize), channelPointers (pointers)
{
}

template <typename Sample>
Sample** ExternalAudioBufferMemory<Sample>::getChannelPointers()
{
    return channelPointers;
}

template <typename Sample>
void ExternalAudioBufferMemory<Sample>::fill (Sample value)
{
    // A null table is accepted and makes this a no-op.
    if (channelPointers == nullptr)
        return;
    for (std::uint64_t c = 0; c < numChannels; ++c)
        fillSamples (channelPointers[c], size.samples, value);
}

template <typename Sample>
void ExternalAudioBufferMemory<Sample>::applyGain (Sample gain)
{
    if (channelPointers == nullptr)
        return;
    for (std::uint64_t c = 0; c < numChannels; ++c)
        scaleSamples (channelPointers[c], size.samples, gain);
}

template <typename Sample>
void ExternalAudioBufferMemory<Sample>::setSize (std::uint64_t, BufferSize)
{
    throw std::runtime_error ("setSize can be used only for internally allocated memory");
}

template class InternalAudioBufferMemory<float>;
template class ExternalAudioBufferMemory<float>;
} // namespace kutil

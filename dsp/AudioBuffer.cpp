/*
 * Joins a channel count and length to a storage object and hands out pointers and views into it.
 * The owning constructors all end in the one that takes a unique_ptr, while the borrowing one
 * leaves that member empty; memoryInUse is set either way. The accessors check against the shape
 * held here, so the storage must really have that many channels and samples.
 */
#include "dsp/AudioBuffer.h"

namespace kutil
{
template <typename Sample>
AudioBuffer<Sample>::AudioBuffer (std::uint64_t channels, BufferSize bufferSize)
    : AudioBuffer (channels, bufferSize, std::make_unique<InternalAudioBufferMemory<Sample>> (channels, bufferSize))
{
}

template <typename Sample>
AudioBuffer<Sample>::AudioBuffer (std::uint64_t channels, BufferSize bufferSize, Sample** pointers)
    : AudioBuffer (
        channels, bufferSize, std::make_unique<ExternalAudioBufferMemory<Sample>> (channels, bufferSize, pointers))
{
}

// Initialisers run in the order the fields are declared: the table must be read before memoryToUse
// is moved from, and memoryInUse must come after memory.
template <typename Sample>
AudioBuffer<Sample>::AudioBuffer (std::uint64_t channels,
                                  BufferSize bufferSize,
                                  std::unique_ptr<IAudioBufferMemory<Sample>> memoryToUse)
    : numChannels (channels),
      size (bufferSize),
      channelPointers (memoryToUse->getChannelPointers()),
      memory (std::move (memoryToUse)),
      memoryInUse (memory.get())
{
}

template <typename Sample>
AudioBuffer<Sample>::AudioBuffer (std::uint64_t channels,
                                  BufferSize bufferSize,
                                  IAudioBufferMemory<Sample>& borrowedMemory) noexcept
    : numChannels (channels),
      size (bufferSize),
      channelPointers (borrowedMemory.getChannelPointers()),
      memoryInUse (&borrowedMemory)
{
}

template <typename Sample>
Sample* AudioBuffer<Sample>::getChannel (std::uint64_t channel) const noexcept
{
    return channelPointers != nullptr && channel < numChannels ? channelPointers[channel] : nullptr;
}

template <typename Sample>
ChannelView AudioBuffer<Sample>::getChannelView (std::uint64_t channel) const noexcept
{
    if (channel < numChannels && size.samples > 0 && channelPointers != nullptr)
        return { channelPointers[channel], size.samples };
    return {};
}

template <typename Sample>
ChannelView AudioBuffer<Sample>::getChannelViewFrom (std::uint64_t offset) const noexcept
{
    // The strict test also keeps the unsigned subtraction from wrapping. With 512 samples, offset
    // 500 gives a view of 12 and offset 512 an empty one.
    if (numChannels > 0 && offset < size.samples && channelPointers != nullptr)
        return { channelPointers[0] + offset, size.samples - offset };
    return {};
}

void deleteAudioBuffer (AudioBuffer<float>* buffer) noexcept
{
    delete buffer;
}

// The template bodies are visible only here, so this line supplies the code that the header's
// extern declaration promises.
template class AudioBuffer<float>;
} // namespace kutil

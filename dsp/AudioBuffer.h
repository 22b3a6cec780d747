#pragma once

#include "dsp/AudioBufferMemory.h"
#include "dsp/ChannelView.h"

#include <cstdint>
#include <memory>

namespace kutil
{
/** A multichannel sample buffer: its shape (channels, BufferSize) kept apart from its storage.

    The channel pointer table is taken from the memory object when the buffer is made and is not
    refreshed afterwards, so a buffer keeps its shape for its whole life. Only the float
    instantiation exists. */
template <typename Sample>
class AudioBuffer
{
public:
    /** A buffer owning new, zeroed storage of channels x size.samples. */
    AudioBuffer (std::uint64_t channels, BufferSize size);

    /** A buffer over the caller's channel pointers; they must outlive it. */
    AudioBuffer (std::uint64_t channels, BufferSize size, Sample** channelPointers);

    /** A buffer over a memory object it takes over. */
    AudioBuffer (std::uint64_t channels, BufferSize size, std::unique_ptr<IAudioBufferMemory<Sample>> memory);

    /** A buffer over a memory object it only borrows (it must outlive the buffer). Allocates
        nothing, so a wrapper around the caller's arrays can be made on the audio thread. */
    AudioBuffer (std::uint64_t channels, BufferSize size, IAudioBufferMemory<Sample>& borrowedMemory) noexcept;

    AudioBuffer (AudioBuffer&&) noexcept = default;
    AudioBuffer& operator= (AudioBuffer&&) noexcept = default;
    AudioBuffer (const AudioBuffer&) = delete;
    AudioBuffer& operator= (const AudioBuffer&) = delete;

    std::uint64_t getNumChannels() const noexcept { return numChannels; }
    std::uint64_t getNumSamples() const noexcept { return size.samples; }
    BufferSize getSize() const noexcept { return size; }
    Sample** getChannelPointers() const noexcept { return channelPointers; }
    IAudioBufferMemory<Sample>& getMemory() const noexcept { return *memoryInUse; }

    /** Channel c's samples, or null when there is no such channel. */
    Sample* getChannel (std::uint64_t channel) const noexcept;

    /** {channel pointer, samples} when the channel exists and the buffer has samples, else {null, 0}. */
    ChannelView getChannelView (std::uint64_t channel) const noexcept;

    /** Channel 0 from sample offset: {pointer + offset, samples - offset} when the offset is below
        the samples per channel, else {null, 0}. */
    ChannelView getChannelViewFrom (std::uint64_t offset) const noexcept;

    void fill (Sample value) { memoryInUse->fill (value); }
    void applyGain (Sample gain) { memoryInUse->applyGain (gain); }

private:
    std::uint64_t numChannels;
    BufferSize size;
    Sample** channelPointers;
    std::unique_ptr<IAudioBufferMemory<Sample>> memory; // null when the memory is borrowed
    IAudioBufferMemory<Sample>* memoryInUse;
};

/** The deleter for buffers handed over as owned pointers: destroys the memory, then the buffer.
    A null pointer is ignored. */
void deleteAudioBuffer (AudioBuffer<float>* buffer) noexcept;

struct AudioBufferDeleter
{
    void operator() (AudioBuffer<float>* buffer) const noexcept { deleteAudioBuffer (buffer); }
};

/** An owned buffer as the readers and loaders hand it over. */
using AudioBufferPtr = std::unique_ptr<AudioBuffer<float>, AudioBufferDeleter>;

extern template class AudioBuffer<float>;
} // namespace kutil

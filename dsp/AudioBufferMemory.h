#pragma once

#include <cstdint>
#include <vector>

namespace kutil
{
/** The shape of one channel: samples per channel, and a second word that every user sets to 0. */
struct BufferSize
{
    std::uint64_t samples = 0;
    std::uint64_t reserved = 0;

    bool operator== (const BufferSize& other) const noexcept
    {
        return samples == other.samples && reserved == other.reserved;
    }
    bool operator!= (const BufferSize& other) const noexcept { return ! (*this == other); }
};

/** The exchangeable storage behind an AudioBuffer. Only the float instantiation exists. */
template <typename Sample>
class IAudioBufferMemory
{
public:
    virtual ~IAudioBufferMemory() = default;
    virtual Sample** getChannelPointers() = 0;
    virtual void fill (Sample value) = 0;
    virtual void applyGain (Sample gain) = 0;
    virtual void setSize (std::uint64_t channels, BufferSize size) = 0;
};

/** Storage owned by the buffer: one contiguous, zeroed block of channels x samples values with the
    channels one after the other, so channel c starts at c x samples. */
template <typename Sample>
class InternalAudioBufferMemory final : public IAudioBufferMemory<Sample>
{
public:
    InternalAudioBufferMemory (std::uint64_t channels, BufferSize size);

    /** The channel pointer table, or null when the memory has no channels. */
    Sample** getChannelPointers() override;
    std::uint64_t getNumSamples() const noexcept;
    /** Points entry i of the table at channel i. Does nothing without channels or samples. */
    void updateChannelPointers();

    /** +0.0 clears bytewise; every other value (-0.0 included) is stored sample by sample. */
    void fill (Sample value) override;
    void applyGain (Sample gain) override;
    /** Replaces the contents with channels x samples zeros; the old channel table is invalid after. */
    void setSize (std::uint64_t channels, BufferSize size) override;

private:
    std::vector<Sample> storage;
    std::vector<Sample*> channelPointers;
};

/** Storage that borrows the caller's channel pointer table and never frees it. */
template <typename Sample>
class ExternalAudioBufferMemory final : public IAudioBufferMemory<Sample>
{
public:
    ExternalAudioBufferMemory (std::uint64_t channels, BufferSize size, Sample** channelPointers) noexcept;

    Sample** getChannelPointers() override;
    void fill (Sample value) override;
    void applyGain (Sample gain) override;
    /** Always throws std::runtime_error: borrowed memory cannot be reshaped. */
    void setSize (std::uint64_t channels, BufferSize size) override;

private:
    std::uint64_t numChannels;
    BufferSize size;
    Sample** channelPointers;
};

extern template class InternalAudioBufferMemory<float>;
extern template class ExternalAudioBufferMemory<float>;
} // namespace kutil

#pragma once

#include <cstddef>
#include <cstdint>

namespace fenvox::kdsp
{
/** Owns a run of zeroed floats on a 64-byte boundary (from allocateAlignedZeroed), freed with the
    object. Moves, never copies; a default-made or moved-from object holds nothing. */
class AlignedSamples
{
public:
    AlignedSamples() noexcept = default;
    /** Throws std::bad_alloc. A count of 0 still gives a valid pointer. */
    explicit AlignedSamples (std::uint64_t count);
    ~AlignedSamples();

    AlignedSamples (AlignedSamples&& other) noexcept;
    AlignedSamples& operator= (AlignedSamples&& other) noexcept;
    AlignedSamples (const AlignedSamples&) = delete;
    AlignedSamples& operator= (const AlignedSamples&) = delete;

    float* data() const noexcept { return samples; }
    float& operator[] (std::size_t index) const noexcept { return samples[index]; }

private:
    float* samples = nullptr;
};
} // namespace fenvox::kdsp

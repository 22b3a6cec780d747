/*
 * Ties an aligned block to one object's lifetime; a move passes the pointer on and leaves null
 * behind, so two objects never free the same block.
 */
#include "dsp/AlignedSamples.h"

#include "dsp/AlignedMemory.h"

#include <utility>

namespace fenvox::kdsp
{
AlignedSamples::AlignedSamples (std::uint64_t count)
    : samples (static_cast<float*> (allocateAlignedZeroed (static_cast<std::size_t> (count) * sizeof (float))))
{
}

AlignedSamples::~AlignedSamples()
{
    freeAligned (samples);
}

AlignedSamples::AlignedSamples (AlignedSamples&& other) noexcept : samples (std::exchange (other.samples, nullptr)) {}

AlignedSamples& AlignedSamples::operator= (AlignedSamples&& other) noexcept
{
    // Without this test a self-move would free the block and keep the dangling pointer.
    if (this != &other)
    {
        freeAligned (samples);
        samples = std::exchange (other.samples, nullptr);
    }
    return *this;
}
} // namespace fenvox::kdsp

/*
 * Provides zeroed, aligned blocks from the C library's aligned_alloc, which plain free can
 * release.
 */
#include "dsp/AlignedMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace fenvox::kdsp
{
void* allocateAlignedZeroed (std::size_t bytes)
{
    // Rounds up to a multiple of the alignment: 1 gives 64, 65 gives 128, and 0 stays 0 until
    // replaced below.
    const std::size_t rounded = ((bytes + spectrumAlignment - 1) / spectrumAlignment) * spectrumAlignment;
    void* memory = std::aligned_alloc (spectrumAlignment, rounded == 0 ? spectrumAlignment : rounded);
    if (memory == nullptr)
        throw std::bad_alloc();
    std::memset (memory, 0, rounded == 0 ? spectrumAlignment : rounded);
    return memory;
}

void freeAligned (void* memory) noexcept
{
    std::free (memory);
}
} // namespace fenvox::kdsp

#include "dsp/AlignedMemory.h"

#include <malloc.h>

#include <cstring>
#include <new>

namespace fenvox::kdsp
{
// The Windows C runtime has no std::aligned_alloc; its aligned blocks need _aligned_free.
void* allocateAlignedZeroed (std::size_t bytes)
{
    const std::size_t rounded = ((bytes + spectrumAlignment - 1) / spectrumAlignment) * spectrumAlignment;
    const std::size_t size = rounded == 0 ? spectrumAlignment : rounded;
    void* memory = _aligned_malloc (size, spectrumAlignment);
    if (memory == nullptr)
        throw std::bad_alloc();
    std::memset (memory, 0, size);
    return memory;
}

void freeAligned (void* memory) noexcept
{
    _aligned_free (memory);
}
} // namespace fenvox::kdsp

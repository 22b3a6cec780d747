/*
 * Carves one allocation into equally long buffers that borrow their part of it.
 */
#include "dsp/ComplexBufferSet.h"

#include "dsp/AlignedMemory.h"

namespace fenvox::kdsp
{
ComplexBufferSet::ComplexBufferSet (std::uint64_t count, std::uint64_t length)
    : block (static_cast<Complex*> (allocateAlignedZeroed (count * length * sizeof (Complex))))
{
    try
    {
        buffers.reserve (count);
        for (std::uint64_t i = 0; i < count; ++i)
            buffers.emplace_back (block + i * length, length);
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so the block must be freed here.
        freeAligned (block);
        throw;
    }
}

ComplexBufferSet::~ComplexBufferSet()
{
    buffers.clear();
    freeAligned (block);
}
} // namespace fenvox::kdsp

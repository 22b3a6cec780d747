/*
 * Manages an array of complex values that is either owned or borrowed, and does the per-value
 * arithmetic on it. The owns flag travels with the pointer in every swap, so exactly one buffer
 * frees an owned allocation.
 */
#include "dsp/ComplexBuffer.h"

#include "dsp/AlignedMemory.h"

#include <cstring>
#include <utility>

namespace fenvox::kdsp
{
ComplexBuffer::ComplexBuffer (std::uint64_t valueCount)
    : count (valueCount),
      data (static_cast<Complex*> (allocateAlignedZeroed (valueCount * sizeof (Complex)))),
      owns (true)
{
}

ComplexBuffer::ComplexBuffer (Complex* memory, std::uint64_t valueCount) noexcept
    : count (valueCount), data (memory), owns (false)
{
    clear();
}

ComplexBuffer::~ComplexBuffer()
{
    if (owns)
        freeAligned (data);
}

ComplexBuffer::ComplexBuffer (ComplexBuffer&& other) noexcept
{
    // The members hold their empty defaults at this point, so the other buffer is left empty.
    swap (other);
}

ComplexBuffer& ComplexBuffer::operator= (ComplexBuffer&& other) noexcept
{
    // The old storage passes to the other buffer and is freed when that one is destroyed;
    // self-assignment changes nothing.
    swap (other);
    return *this;
}

void ComplexBuffer::swap (ComplexBuffer& other) noexcept
{
    std::swap (count, other.count);
    std::swap (data, other.data);
    std::swap (owns, other.owns);
}

void ComplexBuffer::clear() noexcept
{
    if (data != nullptr && count > 0)
        std::memset (static_cast<void*> (data), 0, count * sizeof (Complex));
}

void ComplexBuffer::computePower (float* out) const noexcept
{
    for (std::uint64_t i = 0; i < count; ++i)
    {
        const double re = data[i].re;
        const double im = data[i].im;
        out[i] = static_cast<float> (im * im + re * re);
    }
}

void ComplexBuffer::multiply (const ComplexBuffer& other, ComplexBuffer& out) const noexcept
{
    for (std::uint64_t i = 0; i < out.count; ++i)
    {
        // Both operands are copied before the write, so out may be either of them.
        const Complex a = data[i];
        const Complex b = other.data[i];
        out.data[i] = { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
    }
}
} // namespace fenvox::kdsp

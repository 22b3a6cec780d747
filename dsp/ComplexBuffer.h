#pragma once

#include "dsp/Complex.h"

#include <cstdint>

namespace fenvox::kdsp
{
/** An array of complex values on a 64-byte boundary.

    An owning buffer takes zeroed aligned storage and frees it; a buffer over the caller's memory
    zeroes that memory when it is made and never frees it. Moving swaps all members, so the
    moved-from buffer owns nothing. */
class ComplexBuffer
{
public:
    /** An empty, non-owning buffer. */
    ComplexBuffer() noexcept = default;
    /** An owning buffer of count zeroed values. */
    explicit ComplexBuffer (std::uint64_t count);
    /** A non-owning buffer over count values of the caller's memory, which is zeroed here. */
    ComplexBuffer (Complex* memory, std::uint64_t count) noexcept;
    ~ComplexBuffer();

    ComplexBuffer (ComplexBuffer&& other) noexcept;
    ComplexBuffer& operator= (ComplexBuffer&& other) noexcept;
    ComplexBuffer (const ComplexBuffer&) = delete;
    ComplexBuffer& operator= (const ComplexBuffer&) = delete;

    std::uint64_t getCount() const noexcept { return count; }
    Complex* getData() noexcept { return data; }
    const Complex* getData() const noexcept { return data; }
    bool ownsData() const noexcept { return owns; }

    Complex& operator[] (std::uint64_t index) noexcept { return data[index]; }
    const Complex& operator[] (std::uint64_t index) const noexcept { return data[index]; }

    void clear() noexcept;
    void setReal (std::uint64_t index, float value) noexcept { data[index].re = value; }
    void setImag (std::uint64_t index, float value) noexcept { data[index].im = value; }

    /** out[i] = im^2 + re^2 for every value, each square in double precision, the sum as float. */
    void computePower (float* out) const noexcept;

    /** out[i] = this[i] x other[i] for i below out's count; out may be this buffer. */
    void multiply (const ComplexBuffer& other, ComplexBuffer& out) const noexcept;

private:
    void swap (ComplexBuffer& other) noexcept;

    std::uint64_t count = 0;
    Complex* data = nullptr;
    bool owns = false;
};
} // namespace fenvox::kdsp

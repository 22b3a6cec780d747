#pragma once

#include "dsp/ComplexBuffer.h"

#include <cstdint>
#include <vector>

namespace fenvox::kdsp
{
/** count equally long spectra in one zeroed, 64-byte aligned allocation; buffer i covers the
    block from i x length. */
class ComplexBufferSet
{
public:
    ComplexBufferSet (std::uint64_t count, std::uint64_t length);
    ~ComplexBufferSet();
    ComplexBufferSet (const ComplexBufferSet&) = delete;
    ComplexBufferSet& operator= (const ComplexBufferSet&) = delete;

    ComplexBuffer& get (std::uint64_t index) noexcept { return buffers[index]; }
    const ComplexBuffer& get (std::uint64_t index) const noexcept { return buffers[index]; }
    std::uint64_t size() const noexcept { return buffers.size(); }

private:
    Complex* block;
    std::vector<ComplexBuffer> buffers;
};
} // namespace fenvox::kdsp

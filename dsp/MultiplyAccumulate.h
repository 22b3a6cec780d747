#pragma once

#include "dsp/Complex.h"
#include "dsp/ComplexBuffer.h"

#include <cstdint>

namespace fenvox::kdsp
{
/** accumulator[i] += a[i] x b[i] for i below count. Each product is two single-precision products
    joined by one subtraction (real part) or one addition (imaginary part), then added to the
    accumulator; no fused multiply-add, so every kernel gives the same bits. */
using MultiplyAccumulateKernel = void (*) (const Complex* a,
                                           const Complex* b,
                                           Complex* accumulator,
                                           std::uint64_t count) noexcept;

/** Two complex values per step, then one at a time. Runs on every x86-64 processor. */
void multiplyAccumulateSpectraSse (const Complex* a,
                                   const Complex* b,
                                   Complex* accumulator,
                                   std::uint64_t count) noexcept;

/** Four complex values per step, then one at a time. Only for processors with usable AVX. */
void multiplyAccumulateSpectraAvx (const Complex* a,
                                   const Complex* b,
                                   Complex* accumulator,
                                   std::uint64_t count) noexcept;

/** The kernel for a processor: AVX on an AMD processor with usable AVX, SSE in every other case
    (Intel processors included). */
MultiplyAccumulateKernel chooseMultiplyAccumulateKernel (int vendorCode, bool hasUsableAvx) noexcept;

/** The kernel for this processor, chosen once on first use from the module-load CPU flags. */
MultiplyAccumulateKernel getMultiplyAccumulateKernel() noexcept;

/** accumulator[i] += a[i] x b[i] for each of the accumulator's values, with this processor's kernel.
    a and b hold at least as many values as the accumulator. */
void multiplyAccumulateSpectra (const ComplexBuffer& a, const ComplexBuffer& b, ComplexBuffer& accumulator) noexcept;
} // namespace fenvox::kdsp

#include "dsp/MultiplyAccumulate.h"

#include "dsp/CpuFeatures.h"

#include <emmintrin.h>

namespace fenvox::kdsp
{
namespace
{
    // Defined in each kernel's translation unit: a shared inline function could be linked in its
    // AVX-compiled form and run on a processor without AVX.
    inline void
    multiplyAccumulateOne (const Complex* a, const Complex* b, Complex* accumulator, std::uint64_t i) noexcept
    {
        const Complex x = a[i];
        const Complex y = b[i];
        accumulator[i].re += x.re * y.re - x.im * y.im;
        accumulator[i].im += x.re * y.im + x.im * y.re;
    }

    // x86-64 guarantees only SSE2, so the real and imaginary lanes are split with shuffles and the
    // subtraction of the real part is an addition of the negated product (the same bits as a - b).
    inline __m128 multiplyComplexPairs (__m128 a, __m128 b, __m128 negateRealLanes) noexcept
    {
        __asm__("" : "+x"(a), "+x"(b)); // one load per operand, as in the AVX kernel
        const __m128 bRe = _mm_shuffle_ps (b, b, _MM_SHUFFLE (2, 2, 0, 0));
        const __m128 bIm = _mm_shuffle_ps (b, b, _MM_SHUFFLE (3, 3, 1, 1));
        const __m128 aSwapped = _mm_shuffle_ps (a, a, _MM_SHUFFLE (2, 3, 0, 1));
        const __m128 straight = _mm_mul_ps (a, bRe);       // a.re b.re, a.im b.re
        const __m128 crossed = _mm_mul_ps (aSwapped, bIm); // a.im b.im, a.re b.im
        return _mm_add_ps (straight, _mm_xor_ps (crossed, negateRealLanes));
    }
} // namespace

void multiplyAccumulateSpectraSse (const Complex* a,
                                   const Complex* b,
                                   Complex* accumulator,
                                   std::uint64_t count) noexcept
{
    const __m128 negateRealLanes = _mm_castsi128_ps (
        _mm_set_epi32 (0, static_cast<int> (0x80000000u), 0, static_cast<int> (0x80000000u)));
    const float* af = reinterpret_cast<const float*> (a);
    const float* bf = reinterpret_cast<const float*> (b);
    float* cf = reinterpret_cast<float*> (accumulator);

    std::uint64_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 p0 = multiplyComplexPairs (_mm_loadu_ps (af + 2 * i), _mm_loadu_ps (bf + 2 * i), negateRealLanes);
        const __m128 p1 = multiplyComplexPairs (_mm_loadu_ps (af + 2 * i + 4), _mm_loadu_ps (bf + 2 * i + 4),
                                                negateRealLanes);
        _mm_storeu_ps (cf + 2 * i, _mm_add_ps (_mm_loadu_ps (cf + 2 * i), p0));
        _mm_storeu_ps (cf + 2 * i + 4, _mm_add_ps (_mm_loadu_ps (cf + 2 * i + 4), p1));
    }
    for (; i + 2 <= count; i += 2)
    {
        const __m128 p = multiplyComplexPairs (_mm_loadu_ps (af + 2 * i), _mm_loadu_ps (bf + 2 * i), negateRealLanes);
        _mm_storeu_ps (cf + 2 * i, _mm_add_ps (_mm_loadu_ps (cf + 2 * i), p));
    }
    if (i < count)
        multiplyAccumulateOne (a, b, accumulator, i);
}

MultiplyAccumulateKernel chooseMultiplyAccumulateKernel (int vendorCode, bool hasUsableAvx) noexcept
{
    if (vendorCode == cpuVendorAmd && hasUsableAvx)
        return &multiplyAccumulateSpectraAvx;
    return &multiplyAccumulateSpectraSse;
}

MultiplyAccumulateKernel getMultiplyAccumulateKernel() noexcept
{
    static const MultiplyAccumulateKernel kernel = chooseMultiplyAccumulateKernel (cpuVendorCode, cpuHasUsableAvx);
    return kernel;
}

void multiplyAccumulateSpectra (const ComplexBuffer& a, const ComplexBuffer& b, ComplexBuffer& accumulator) noexcept
{
    getMultiplyAccumulateKernel() (a.getData(), b.getData(), accumulator.getData(), accumulator.getCount());
}
} // namespace fenvox::kdsp

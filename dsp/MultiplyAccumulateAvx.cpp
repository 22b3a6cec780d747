// Compiled with -mavx (and never -mfma): only reached when the processor has usable AVX.
#include "dsp/MultiplyAccumulate.h"

#include <immintrin.h>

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

    inline __m256 multiplyComplexQuads (__m256 a, __m256 b) noexcept
    {
        // Keeps each operand in a register: left alone, the compiler folds both loads into every
        // shuffle and multiply and reads a and b twice, which makes the loop load-bound.
        __asm__("" : "+x"(a), "+x"(b));
        const __m256 bRe = _mm256_moveldup_ps (b);
        const __m256 bIm = _mm256_movehdup_ps (b);
        const __m256 aSwapped = _mm256_permute_ps (a, _MM_SHUFFLE (2, 3, 0, 1));
        const __m256 straight = _mm256_mul_ps (a, bRe);       // a.re b.re, a.im b.re
        const __m256 crossed = _mm256_mul_ps (aSwapped, bIm); // a.im b.im, a.re b.im
        return _mm256_addsub_ps (straight, crossed);
    }
} // namespace

void multiplyAccumulateSpectraAvx (const Complex* a,
                                   const Complex* b,
                                   Complex* accumulator,
                                   std::uint64_t count) noexcept
{
    const float* af = reinterpret_cast<const float*> (a);
    const float* bf = reinterpret_cast<const float*> (b);
    float* cf = reinterpret_cast<float*> (accumulator);

    std::uint64_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256 p0 = multiplyComplexQuads (_mm256_loadu_ps (af + 2 * i), _mm256_loadu_ps (bf + 2 * i));
        const __m256 p1 = multiplyComplexQuads (_mm256_loadu_ps (af + 2 * i + 8), _mm256_loadu_ps (bf + 2 * i + 8));
        _mm256_storeu_ps (cf + 2 * i, _mm256_add_ps (_mm256_loadu_ps (cf + 2 * i), p0));
        _mm256_storeu_ps (cf + 2 * i + 8, _mm256_add_ps (_mm256_loadu_ps (cf + 2 * i + 8), p1));
    }
    for (; i + 4 <= count; i += 4)
    {
        const __m256 p = multiplyComplexQuads (_mm256_loadu_ps (af + 2 * i), _mm256_loadu_ps (bf + 2 * i));
        _mm256_storeu_ps (cf + 2 * i, _mm256_add_ps (_mm256_loadu_ps (cf + 2 * i), p));
    }
    // At most three values remain; unrolled, so the compiler does not vectorise a loop for them.
    if (i < count)
        multiplyAccumulateOne (a, b, accumulator, i++);
    if (i < count)
        multiplyAccumulateOne (a, b, accumulator, i++);
    if (i < count)
        multiplyAccumulateOne (a, b, accumulator, i);
}
} // namespace fenvox::kdsp

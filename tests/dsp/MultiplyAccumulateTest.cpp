/*
 * Checks the complex multiply-accumulate, accumulator += a * b, first in the SSE and AVX kernels
 * called directly, then through the entry point that takes ComplexBuffers. The kernels must match
 * the scalar formula to the bit, so their results are compared as raw memory and not within a
 * tolerance. Random inputs come from fixed seeds, which makes a failure repeatable.
 */
#include "dsp/MultiplyAccumulate.h"
#include "dsp/CpuFeatures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using namespace fenvox::kdsp;

namespace
{
void fillRandom (ComplexBuffer& buffer, std::mt19937& random)
{
    std::uniform_real_distribution<float> value (-4.0f, 4.0f);
    for (std::uint64_t i = 0; i < buffer.getCount(); ++i)
        buffer[i] = { value (random), value (random) };
}

void copyInto (const ComplexBuffer& from, ComplexBuffer& to)
{
    std::memcpy (static_cast<void*> (to.getData()), from.getData(), from.getCount() * sizeof (Complex));
}

// Stricter than ==, since it tells +0 from -0.
bool sameBits (const Complex& x, const Complex& y)
{
    return std::memcmp (&x, &y, sizeof (Complex)) == 0;
}
} // namespace

TEST (MultiplyAccumulate, KernelsGiveTheBitsOfTheScalarFormula)
{
    const bool haveAvx = cpuHasUsableAvx;
    std::mt19937 random (7);
    // Apart from 2 the counts are odd, so a kernel that works on several values at once must also
    // handle leftovers.
    for (const std::uint64_t count : { 1u, 2u, 3u, 5u, 7u, 9u, 13u, 17u, 65u, 129u, 1025u })
    {
        ComplexBuffer a (count), b (count), start (count), sse (count), avx (count);
        fillRandom (a, random);
        fillRandom (b, random);
        fillRandom (start, random);
        // The accumulators start from random values: with zeros, a kernel that stored the product
        // instead of adding it would pass.
        copyInto (start, sse);
        copyInto (start, avx);

        multiplyAccumulateSpectraSse (a.getData(), b.getData(), sse.getData(), count);
        if (haveAvx)
            multiplyAccumulateSpectraAvx (a.getData(), b.getData(), avx.getData(), count);

        for (std::uint64_t i = 0; i < count; ++i)
        {
            Complex expected = start[i];
            // Each product is rounded before the subtraction; a fused multiply-add would round
            // once and could differ in the last bit.
            expected.re += a[i].re * b[i].re - a[i].im * b[i].im;
            expected.im += a[i].re * b[i].im + a[i].im * b[i].re;
            ASSERT_TRUE (sameBits (sse[i], expected)) << "SSE, count " << count << ", value " << i;
            if (haveAvx)
            {
                ASSERT_TRUE (sameBits (avx[i], expected)) << "AVX, count " << count << ", value " << i;
            }
        }
    }
    if (! haveAvx)
        GTEST_SKIP() << "no usable AVX: only the SSE kernel was checked";
}

TEST (MultiplyAccumulate, RunsOverTheAccumulatorsCountOnly)
{
    std::mt19937 random (11);
    ComplexBuffer a (9), b (9);
    fillRandom (a, random);
    fillRandom (b, random);
    std::vector<Complex> memory (9, Complex { 3.0f, -3.0f });
    ComplexBuffer accumulator (memory.data(), 5); // zeroes the first five values

    multiplyAccumulateSpectra (a, b, accumulator);
    multiplyAccumulateSpectra (a, b, accumulator);

    for (std::uint64_t i = 0; i < 5; ++i)
    {
        const float re = a[i].re * b[i].re - a[i].im * b[i].im;
        const float im = a[i].re * b[i].im + a[i].im * b[i].re;
        // Two calls add the same product twice, and doubling is exact in binary floating point, so
        // EXPECT_EQ can be used.
        EXPECT_EQ (memory[i].re, re + re);
        EXPECT_EQ (memory[i].im, im + im);
    }
    for (std::uint64_t i = 5; i < 9; ++i)
        EXPECT_TRUE (sameBits (memory[i], Complex { 3.0f, -3.0f }));
}

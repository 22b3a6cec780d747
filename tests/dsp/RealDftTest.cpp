/*
 * Checks an unscaled DFT of real input: the forward transform turns length floats into length / 2
 * + 1 complex bins, and the backward one returns floats that are length times the original. Plans
 * come from makeRealDft and are held in a Handle that releases them, while samples and spectra
 * live in arrays from the aligned allocator. The tests cover the round trip, the bin layout,
 * rejected lengths and the release of a null plan.
 */
#include "dsp/RealDft.h"
#include "dsp/AlignedMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

using namespace fenvox::kdsp;

namespace
{
// Memory from allocateAlignedZeroed goes back through freeAligned, so the default delete[] of
// unique_ptr must not be used on it.
struct AlignedFree
{
    void operator() (void* memory) const noexcept { freeAligned (memory); }
};

template <typename T>
std::unique_ptr<T[], AlignedFree> alignedArray (std::uint64_t count)
{
    return std::unique_ptr<T[], AlignedFree> (static_cast<T*> (allocateAlignedZeroed (count * sizeof (T))));
}

using Handle = std::unique_ptr<RealDft, RealDftDeleter>;
} // namespace

TEST (RealDft, ForwardThenBackwardMultipliesByTheLength)
{
    std::mt19937 random (3);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    for (const std::uint64_t length : { 2u, 6u, 8u, 128u, 2048u })
    {
        Handle dft (makeRealDft (length));
        auto time = alignedArray<float> (length);
        auto copy = alignedArray<float> (length);
        auto back = alignedArray<float> (length);
        auto spectrum = alignedArray<Complex> (length / 2 + 1);
        for (std::uint64_t i = 0; i < length; ++i)
            copy[i] = time[i] = sample (random);

        runForwardDft (dft.get(), time.get(), spectrum.get());
        runBackwardDft (dft.get(), spectrum.get(), back.get());

        for (std::uint64_t i = 0; i < length; ++i)
        {
            ASSERT_EQ (time[i], copy[i]) << "the forward transform changed its input";
            // For length 8 a sample of 0.5 comes back as 4.0. The tolerance is scaled by the
            // length because the values are.
            ASSERT_NEAR (back[i], static_cast<float> (length) * copy[i], 1e-4f * static_cast<float> (length))
                << length << ", " << i;
        }
    }
}

TEST (RealDft, SpectrumHoldsHalfTheLengthPlusOneUnscaledBins)
{
    constexpr std::uint64_t length = 16;
    Handle dft (makeRealDft (length));
    auto time = alignedArray<float> (length);
    // Guard values behind the last bin must survive.
    auto spectrum = alignedArray<Complex> (length / 2 + 2);
    spectrum[length / 2 + 1] = { 42.0f, 42.0f };

    // 1 + cos(2 pi 3 n / 16) + the alternating Nyquist sequence.
    for (std::uint64_t n = 0; n < length; ++n)
        time[n] = 1.0f + static_cast<float> (std::cos (2.0 * std::acos (-1.0) * 3.0 * static_cast<double> (n) / length))
                  + (n % 2 == 0 ? 1.0f : -1.0f);
    runForwardDft (dft.get(), time.get(), spectrum.get());

    for (std::uint64_t k = 0; k <= length / 2; ++k)
    {
        // The constant sums to 16 in bin 0 and the alternating signs to 16 in bin 8. The cosine
        // gives 16 / 2 = 8 in bin 3; its other half belongs to the mirror bin 13, which is not
        // stored.
        const float expectedRe = k == 0 ? 16.0f : k == 3 ? 8.0f : k == length / 2 ? 16.0f : 0.0f;
        EXPECT_NEAR (spectrum[k].re, expectedRe, 1e-4f) << "bin " << k;
        EXPECT_NEAR (spectrum[k].im, 0.0f, 1e-4f) << "bin " << k;
    }
    EXPECT_EQ (spectrum[length / 2 + 1].re, 42.0f);
    EXPECT_EQ (spectrum[length / 2 + 1].im, 42.0f);
}

TEST (RealDft, RejectsLengthsItCannotPlan)
{
    // 1 << 31 is 2147483648, one more than the largest accepted length.
    for (const std::uint64_t length : { std::uint64_t { 0 }, std::uint64_t { 1 } << 31 })
    {
        try
        {
            makeRealDft (length);
            FAIL() << "no exception for length " << length;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ (e.what(), "makeRealDft: length must be between 1 and 2147483647");
        }
    }
}

TEST (RealDft, FreeingAnEmptyHandleDoesNothing)
{
    // Called directly, since unique_ptr does not run its deleter on a null pointer.
    freeRealDft (nullptr);
}

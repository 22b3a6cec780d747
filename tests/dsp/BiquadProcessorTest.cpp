/*
 * Checks the sample-by-sample biquad filter against a double-precision difference equation and
 * pins down how its state behaves. The processor works in place and keeps its history between
 * process() calls, so the tests feed several blocks through one object and compare with known or
 * unsplit results. Replacing the coefficients must leave that history alone.
 */
#include "dsp/BiquadProcessor.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fenvox::kdsp;

namespace
{
// The block comes by value, so the caller's samples stay as they were; the processor comes by
// reference, so its state advances from call to call.
std::vector<float> filtered (BiquadProcessor& processor, std::vector<float> block)
{
    processor.process ({ block.data(), block.size() });
    return block;
}
} // namespace

TEST (BiquadProcessor, MatchesTheDifferenceEquation)
{
    const BiquadCoefficients c { 0.2f, 0.3f, -0.1f, -0.5f, 0.25f };
    std::vector<float> input (64);
    // A repeatable run of whole numbers from -5 to 5: i = 0, 1, 2 gives -5, -1, 3.
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<float> ((i * 37) % 11) - 5.0f;

    // Direct form I in double precision: y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2].
    std::vector<double> expected (input.size());
    for (std::size_t n = 0; n < input.size(); ++n)
    {
        // Samples before the start count as zero, matching a processor that begins in silence; at
        // n = 0 the b0 term alone is left.
        auto x = [&] (std::size_t back) { return n >= back ? double (input[n - back]) : 0.0; };
        auto y = [&] (std::size_t back) { return n >= back ? expected[n - back] : 0.0; };
        expected[n] = c.b0 * x (0) + c.b1 * x (1) + c.b2 * x (2) - c.a1 * y (1) - c.a2 * y (2);
    }

    BiquadProcessor processor (c);
    const auto output = filtered (processor, input);
    for (std::size_t n = 0; n < output.size(); ++n)
        ASSERT_NEAR (output[n], expected[n], 1e-5) << n;
}

TEST (BiquadProcessor, IdentityCoefficientsPassTheInput)
{
    BiquadProcessor processor ({ 1.0f, 0.0f, 0.0f, 0.0f, 0.0f });
    const std::vector<float> input { 1.0f, -2.5f, 3.25f, 0.0f, 1e-30f };
    EXPECT_EQ (filtered (processor, input), input);
    // An empty block with a null pointer has to be accepted.
    processor.process ({ nullptr, 0 });
}

TEST (BiquadProcessor, StateCarriesOverBlocksAndNewCoefficients)
{
    // A one-sample delay leaves the last input in z1.
    BiquadProcessor processor ({ 0.0f, 1.0f, 0.0f, 0.0f, 0.0f });
    EXPECT_EQ (filtered (processor, { 1.0f, 2.0f }), (std::vector<float> { 0.0f, 1.0f }));
    EXPECT_EQ (filtered (processor, { 3.0f }), (std::vector<float> { 2.0f }));

    // The new coefficients continue from the kept state instead of starting from silence.
    processor.setCoefficients ({ 1.0f, 0.0f, 0.0f, 0.0f, 0.0f });
    // The stored 3 is added to the first output, 0 + 3 = 3; a fresh identity filter would give 0,
    // 0, 5.
    EXPECT_EQ (filtered (processor, { 0.0f, 0.0f, 5.0f }), (std::vector<float> { 3.0f, 0.0f, 5.0f }));
}

TEST (BiquadProcessor, SplittingABlockChangesNothing)
{
    const BiquadCoefficients c { 0.1f, 0.2f, 0.1f, -1.2f, 0.5f };
    std::vector<float> input (101);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = i % 7 == 0 ? 1.0f : -0.25f;

    BiquadProcessor whole (c);
    const auto once = filtered (whole, input);

    BiquadProcessor parts (c);
    auto pieces = input;
    // 33 + 68 covers all 101 samples. Setting the same coefficients in between must not reset the
    // state, or the second piece would differ from the unsplit run.
    parts.process ({ pieces.data(), 33 });
    parts.setCoefficients (c);
    parts.process ({ pieces.data() + 33, 68 });
    EXPECT_EQ (pieces, once);
}

TEST (BiquadProcessor, IsRealtimeSafe)
{
    BiquadProcessor processor ({ 0.5f, 0.1f, 0.2f, -0.3f, 0.1f });
    std::vector<float> block (512, 0.25f);
    EXPECT_REALTIME_SAFE (processor.process ({ block.data(), block.size() });
                          processor.setCoefficients ({ 1.0f, 0.0f, 0.0f, 0.0f, 0.0f }));
}

/*
 * Feeds a single impulse through a LateReverbStage whose response is four times longer than the
 * stage, and checks that only the part that fits is heard. The output is collected over several
 * blocks and compared sample by sample.
 */
#include "plugin/engine/LateReverbStage.h"

#include "tests/plugin/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fenvox::reverb::engine;

namespace
{
struct StageDeleter
{
    void operator() (LateReverbStage* s) const noexcept { freeLateReverbStage (s); }
};
} // namespace

TEST (LateReverbStage, AResponseLongerThanTheStageIsCutToIt)
{
    constexpr std::uint64_t n = 64;
    std::unique_ptr<LateReverbStage, StageDeleter> stage (makeLateReverbStage (48000.0, n, n, 100.0f, 0.0f));
    auto left = nello::test::impulse (4 * n, 10);
    left[3 * n] = 1.0f; // beyond the stage's 64 samples: must be dropped, not written past the store
    auto right = left;
    setImpulseResponses (*stage, left.data(), right.data(), left.size());

    std::vector<float> outLeft, outRight;
    // Six blocks give 384 output samples, so a tap kept from sample 192 of the response would show
    // up in the fourth block. Only the first block carries input; the rest let the tail ring out.
    for (int block = 0; block < 6; ++block)
    {
        auto l = nello::test::impulse (n, 0, block == 0 ? 1.0f : 0.0f);
        auto r = l;
        process (*stage, l.data(), r.data(), n);
        outLeft.insert (outLeft.end(), l.begin(), l.end());
        outRight.insert (outRight.end(), r.begin(), r.end());
    }
    // Both sides carry the 0.65 + 0.35 cross-feed of a centred impulse, at tap 10 only.
    for (std::size_t t = 0; t < outLeft.size(); ++t)
    {
        const float expected = t == 10 ? 1.0f : 0.0f;
        ASSERT_NEAR (outLeft[t], expected, 1e-5f) << t;
        ASSERT_NEAR (outRight[t], expected, 1e-5f) << t;
    }
}

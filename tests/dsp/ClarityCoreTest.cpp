/*
 * Checks a spectral gain stage that measures the level of each bin from the first two buffers of a
 * set and scales the bin by level^-clarity, limited to +25 dB. The spectra are changed in place,
 * and further buffers receive the same gain without influencing it. Most tests therefore read the
 * gain from a third buffer that was filled with ones. Sets that do not fit the core must come back
 * untouched.
 */
#include "dsp/ClarityCore.h"

#include "dsp/Factory.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using fenvox::kdsp::ClarityCore;
using fenvox::kdsp::Complex;
using fenvox::kdsp::ComplexBufferSet;
using fenvox::kdsp::Factory;

namespace
{
// +25 dB as a factor: 10^(25 / 20) = 17.78.
const float maximumGain = std::pow (10.0f, 1.25f);

// A stereo pair of real spectra at the given RMS level, plus a probe spectrum of (1, 1) that
// shows the gain each bin received.
void fillAtLevel (ComplexBufferSet& set, float rms)
{
    // One buffer is purely real and the other purely imaginary, so both parts must enter the
    // level: sqrt ((rms^2 + rms^2) / 2) = rms. The set needs at least three buffers.
    for (std::uint64_t i = 0; i < set.get (0).getCount(); ++i)
    {
        set.get (0)[i] = { rms, 0.0f };
        set.get (1)[i] = { 0.0f, rms };
        set.get (2)[i] = { 1.0f, 1.0f };
    }
}

struct GainCase
{
    float clarity;
    float rms;
    float expectedGain;
};
} // namespace

TEST (ClarityCore, GainFromLevelAndClarity)
{
    // The expected gain is rms^-clarity: 4^-0.5 = 0.5 and 0.5^-2 = 4. Clarity 0 gives 1 at any
    // level, including silence, because 0^0 counts as 1.
    const GainCase cases[] = {
        { 1.0f, 0.01f, maximumGain }, // 100 is above +25 dB
        { 1.0f, 0.0f, maximumGain },  // silent bin: the power is infinite
        { 1.0f, 0.1f, 10.0f },        { 0.5f, 4.0f, 0.5f }, { 2.0f, 0.5f, 4.0f },
        { 1.0f, 1.0f, 1.0f },         { 0.0f, 0.0f, 1.0f }, { 0.0f, 7.0f, 1.0f },
    };
    for (const GainCase& c : cases)
    {
        ComplexBufferSet spectra (3, 4);
        fillAtLevel (spectra, c.rms);
        // The factory is a temporary that is gone after this statement, so the core must not refer
        // to it later.
        ClarityCore core (4, Factory());
        core.setClarity (c.clarity);
        core.process (spectra);
        for (std::uint64_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE (testing::Message() << "clarity " << c.clarity << ", rms " << c.rms << ", bin " << i);
            EXPECT_NEAR (spectra.get (2)[i].re, c.expectedGain, 1e-5f * c.expectedGain);
            EXPECT_NEAR (spectra.get (2)[i].im, c.expectedGain, 1e-5f * c.expectedGain);
            EXPECT_NEAR (spectra.get (0)[i].re, c.rms * c.expectedGain, 1e-5f * c.expectedGain);
            EXPECT_EQ (spectra.get (0)[i].im, 0.0f);
        }
    }
}

TEST (ClarityCore, EachBinFollowsItsOwnLevel)
{
    ComplexBufferSet spectra (2, 3);
    const float levels[] = { 0.25f, 1.0f, 16.0f };
    // Equal values in both buffers make the pair's RMS the level itself. At clarity 0.5 the gains
    // are 2, 1 and 0.25.
    for (std::uint64_t i = 0; i < 3; ++i)
        spectra.get (0)[i] = spectra.get (1)[i] = { levels[i], 0.0f };
    ClarityCore core (3, Factory());
    core.setClarity (0.5f);
    core.process (spectra);
    EXPECT_FLOAT_EQ (spectra.get (0)[0].re, 0.25f * 2.0f);
    EXPECT_FLOAT_EQ (spectra.get (0)[1].re, 1.0f);
    EXPECT_FLOAT_EQ (spectra.get (0)[2].re, 16.0f * 0.25f);
}

TEST (ClarityCore, StartsAtClarityZeroAndUsesTheLatestSetting)
{
    ClarityCore core (2, Factory());
    ComplexBufferSet first (3, 2);
    fillAtLevel (first, 0.1f);
    core.process (first);
    EXPECT_EQ (first.get (0)[0].re, 0.1f);
    EXPECT_EQ (first.get (2)[1].im, 1.0f);

    core.setClarity (1.0f);
    ComplexBufferSet second (3, 2);
    fillAtLevel (second, 0.1f);
    core.process (second);
    EXPECT_NEAR (second.get (2)[1].re, 10.0f, 1e-4f);
}

TEST (ClarityCore, SetsWithoutAFittingPairAreLeftUnchanged)
{
    ClarityCore core (4, Factory());
    core.setClarity (1.0f);
    ComplexBufferSet mono (1, 4);
    ComplexBufferSet tooLong (3, 5);
    mono.get (0)[0] = { 0.5f, 0.5f };
    // At clarity 1 this level would receive a gain of 2, so an unchanged probe shows that the set
    // was skipped. Bin 0 would fit a core of 4 bins, yet it must stay as it was too: the set is
    // refused as a whole.
    fillAtLevel (tooLong, 0.5f);
    core.process (mono);
    core.process (tooLong);
    EXPECT_EQ (mono.get (0)[0].re, 0.5f);
    EXPECT_EQ (mono.get (0)[0].im, 0.5f);
    EXPECT_EQ (tooLong.get (0)[4].re, 0.5f);
    EXPECT_EQ (tooLong.get (2)[0].re, 1.0f);
}

TEST (ClarityCore, ProcessAllocatesNothing)
{
    ClarityCore core (513, Factory());
    core.setClarity (0.7f);
    ComplexBufferSet spectra (4, 513);
    fillAtLevel (spectra, 0.3f);
    EXPECT_REALTIME_SAFE (core.process (spectra));
    EXPECT_REALTIME_SAFE (core.setClarity (0.2f));
}

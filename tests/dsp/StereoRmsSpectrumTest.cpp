/*
 * Checks a level per bin over two spectra, sqrt ((|left|^2 + |right|^2) / 2), written to a plain
 * float array. Spectrum 0 of the ComplexBufferSet is left and spectrum 1 is right. The bin count
 * given to StereoRmsSpectrum is an upper limit: a shorter pair fills only its own bins, while a
 * longer pair, or a set with a single spectrum, is ignored. Where untouched output matters it is
 * pre-filled with -1, which no RMS value can be.
 */
#include "dsp/StereoRmsSpectrum.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using fenvox::kdsp::Complex;
using fenvox::kdsp::ComplexBufferSet;
using fenvox::kdsp::StereoRmsSpectrum;

namespace
{
void fill (ComplexBufferSet& set, std::uint64_t index, Complex value)
{
    for (std::uint64_t i = 0; i < set.get (index).getCount(); ++i)
        set.get (index)[i] = value;
}

struct RmsCase
{
    Complex left;
    Complex right;
    float expected;
};
} // namespace

TEST (StereoRmsSpectrum, RmsOfThePairInEveryBin)
{
    // {-6, 8} beside silence gives (100 + 0) / 2 = 50, hence sqrt (50).
    const RmsCase cases[] = {
        { { 3, 4 }, { 3, 4 }, 5.0f },  { { 1, 0 }, { 0, 0 }, std::sqrt (0.5f) },   { { 0, 0 }, { 0, 0 }, 0.0f },
        { { 0, -2 }, { 2, 0 }, 2.0f }, { { -6, 8 }, { 0, 0 }, std::sqrt (50.0f) },
    };
    for (const RmsCase& c : cases)
    {
        ComplexBufferSet spectra (2, 5);
        fill (spectra, 0, c.left);
        fill (spectra, 1, c.right);
        StereoRmsSpectrum rms (5);
        std::vector<float> out (5, -1.0f);
        rms.compute (spectra, out.data());
        for (float v : out)
            EXPECT_FLOAT_EQ (v, c.expected)
                << c.left.re << "," << c.left.im << " / " << c.right.re << "," << c.right.im;
    }
}

TEST (StereoRmsSpectrum, BinsAreIndependent)
{
    ComplexBufferSet spectra (2, 3);
    // The bins not assigned here must be zero from the set's construction, so bin 0 gives sqrt
    // ((25 + 0) / 2) and bin 1 gives 0.
    spectra.get (0)[0] = { 3, 4 };
    spectra.get (1)[2] = { 0, 1 };
    StereoRmsSpectrum rms (3);
    float out[3];
    rms.compute (spectra, out);
    EXPECT_FLOAT_EQ (out[0], std::sqrt (12.5f));
    EXPECT_FLOAT_EQ (out[1], 0.0f);
    EXPECT_FLOAT_EQ (out[2], std::sqrt (0.5f));
}

TEST (StereoRmsSpectrum, SetsWithoutAFittingPairLeaveTheOutputUntouched)
{
    StereoRmsSpectrum rms (4);
    ComplexBufferSet mono (1, 4);
    ComplexBufferSet tooLong (2, 5);
    fill (mono, 0, { 1, 1 });
    fill (tooLong, 0, { 1, 1 });
    for (const ComplexBufferSet* set : { &mono, &tooLong })
    {
        // Five slots, one more than the limit of 4, so that a fifth bin written by mistake lands
        // inside the vector and is seen.
        std::vector<float> out (5, -1.0f);
        rms.compute (*set, out.data());
        EXPECT_EQ (out, std::vector<float> (5, -1.0f));
    }
}

TEST (StereoRmsSpectrum, ShorterSpectraFillOnlyTheirBins)
{
    ComplexBufferSet spectra (2, 2);
    fill (spectra, 0, { 3, 4 });
    fill (spectra, 1, { 3, 4 });
    StereoRmsSpectrum rms (4);
    std::vector<float> out (4, -1.0f);
    rms.compute (spectra, out.data());
    EXPECT_EQ (out, (std::vector<float> { 5.0f, 5.0f, -1.0f, -1.0f }));
}

TEST (StereoRmsSpectrum, ComputeAllocatesNothing)
{
    ComplexBufferSet spectra (2, 513);
    fill (spectra, 0, { 0.5f, -0.25f });
    StereoRmsSpectrum rms (513);
    std::vector<float> out (513);
    EXPECT_REALTIME_SAFE (rms.compute (spectra, out.data()));
}

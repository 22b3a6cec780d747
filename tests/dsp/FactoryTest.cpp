/*
 * Checks a factory at three levels: each creator returns the expected concrete class behind its
 * interface, errors thrown during construction reach the caller with type and message intact, and
 * a few of the created objects do real work. The creators hand back owning pointers, which the
 * tests mostly use as temporaries that are gone by the end of the statement. One small loudspeaker
 * setup serves both the type checks and the gain calculation.
 */
#include "dsp/Factory.h"

#include "dsp/BiquadCoefficientConverter.h"
#include "dsp/BiquadCoefficientGenerator.h"
#include "dsp/ClarityCore.h"
#include "dsp/StereoRmsSpectrum.h"
#include "dsp/hoa/FuMaFormat.h"
#include "dsp/hoa/SN3DFormat.h"
#include "dsp/vbap/Algorithm.h"
#include "dsp/vbap/AvoidNegativeAlgorithm.h"
#include "dsp/vbap/GainAccumulator.h"
#include "dsp/vbap/GainExpander.h"
#include "dsp/vbap/GainNormalizer.h"
#include "dsp/vbap/Spreader2D.h"
#include "dsp/vbap/Spreader3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fenvox::kdsp;

namespace
{
// Concrete has to be named by the caller, while Interface is deduced from the pointer. A null
// pointer gives false, and a class derived from Concrete would also pass.
template <typename Concrete, typename Interface>
bool is (const std::unique_ptr<Interface>& object)
{
    return object != nullptr && dynamic_cast<const Concrete*> (object.get()) != nullptr;
}

// One matrix for loudspeakers 0, 1 and 2, with the identity as its nine values, so each
// loudspeaker answers to exactly one axis.
const vbap::LoudspeakerSetup triplet { { { 0, 1, 2 }, { 1, 0, 0, 0, 1, 0, 0, 0, 1 } } };
} // namespace

TEST (DspFactory, EveryCreatorMakesItsClass)
{
    const Factory f;
    // Each row stores a call, not a result: nothing is created until the loop at the end runs it.
    // The lambdas hold the factory by reference, so it must be declared before them and outlive
    // the table. The creator's name is there only to identify a failing row.
    const struct
    {
        const char* creator;
        std::function<bool()> madeTheRightType;
    } cases[] = {
        { "createFuMaFormat", [&] { return is<hoa::FuMaFormat> (f.createFuMaFormat (9)); } },
        { "createSN3DFormat", [&] { return is<hoa::SN3DFormat> (f.createSN3DFormat (16)); } },
        { "createAlgorithm", [&] { return is<vbap::Algorithm> (f.createAlgorithm (triplet)); } },
        { "createAvoidNegativeAlgorithm",
          [&] { return is<vbap::AvoidNegativeAlgorithm> (f.createAvoidNegativeAlgorithm (triplet)); } },
        { "createSpreader2D", [&] { return is<vbap::Spreader2D> (f.createSpreader2D (triplet)); } },
        { "createSpreader3D", [&] { return is<vbap::Spreader3D> (f.createSpreader3D (triplet)); } },
        { "createGainExpander", [&] { return is<vbap::GainExpander> (f.createGainExpander()); } },
        { "createGainNormalizer", [&] { return is<vbap::GainNormalizer> (f.createGainNormalizer()); } },
        { "createGainAccumulator", [&] { return is<vbap::GainAccumulator> (f.createGainAccumulator()); } },
        { "createBiquadCoefficientGenerator",
          [&] {
              return is<BiquadCoefficientGenerator> (
                  f.createBiquadCoefficientGenerator (FilterType::lowShelf, 48000.0, 200.0f, 3.0f, 0.7f));
          } },
        { "createPeakCoefficientConverter",
          [&] { return is<PeakCoefficientConverter> (f.createPeakCoefficientConverter()); } },
        { "createHighpassCoefficientConverter",
          [&] { return is<HighpassCoefficientConverter> (f.createHighpassCoefficientConverter()); } },
        { "createLowpassCoefficientConverter",
          [&] { return is<LowpassCoefficientConverter> (f.createLowpassCoefficientConverter()); } },
        { "createBandpassCoefficientConverter",
          [&] { return is<BandpassCoefficientConverter> (f.createBandpassCoefficientConverter()); } },
        { "createHighShelfCoefficientConverter",
          [&] { return is<HighShelfCoefficientConverter> (f.createHighShelfCoefficientConverter()); } },
        { "createLowShelfCoefficientConverter",
          [&] { return is<LowShelfCoefficientConverter> (f.createLowShelfCoefficientConverter()); } },
        { "createClarityCore", [&] { return is<ClarityCore> (f.createClarityCore (65)); } },
        { "createStereoRmsSpectrum", [&] { return is<StereoRmsSpectrum> (f.createStereoRmsSpectrum (65)); } },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (c.madeTheRightType()) << c.creator;
}

TEST (DspFactory, SetupCreatorsPassTheAlgorithmsErrorsOn)
{
    const Factory f;
    const vbap::LoudspeakerSetup empty;
    // Sixteen values fit a four by four matrix, so the size of the data agrees with the four
    // indices and the number of loudspeakers is what gets rejected.
    const vbap::LoudspeakerSetup quad { { { 0, 1, 2, 3 }, std::vector<float> (16) } };
    // The returned objects are dropped at once, so an error has to come from the creation itself
    // and not from later use.
    const std::function<void (const vbap::LoudspeakerSetup&)> creators[] = {
        [&] (const vbap::LoudspeakerSetup& s) { f.createAlgorithm (s); },
        [&] (const vbap::LoudspeakerSetup& s) { f.createAvoidNegativeAlgorithm (s); },
        [&] (const vbap::LoudspeakerSetup& s) { f.createSpreader2D (s); },
        [&] (const vbap::LoudspeakerSetup& s) { f.createSpreader3D (s); },
    };
    for (std::size_t i = 0; i < std::size (creators); ++i)
    {
        // All creators share the same checks, so the trace adds the index to any failure message;
        // 2, for example, means createSpreader2D.
        SCOPED_TRACE (testing::Message() << "creator " << i);
        // A try block is used because the message is compared as well as the type. ADD_FAILURE
        // only records the failure and throws nothing, so the handler below can't swallow it.
        try
        {
            creators[i](empty);
            ADD_FAILURE() << "empty setup accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ (e.what(), "loudspeaker matrices are empty");
        }
        try
        {
            creators[i](quad);
            ADD_FAILURE() << "four loudspeakers accepted";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ (e.what(), "the number of loudspeakers in one LoudspeakerMatrix should be 2 or 3");
        }
    }
}

TEST (DspFactory, FormatAndGeneratorErrorsPassOn)
{
    const Factory f;
    // The sizes matter here: 9 and 16 are accepted in the type checks above, while 5 and 0 must be
    // refused.
    EXPECT_THROW (f.createFuMaFormat (5), std::invalid_argument);
    EXPECT_THROW (f.createSN3DFormat (0), std::invalid_argument);
    try
    {
        // The cast produces a value that no filter type has, which reaches the range check in the
        // generator.
        f.createBiquadCoefficientGenerator (static_cast<FilterType> (6), 48000.0, 1000.0f, 0.0f, 1.0f);
        ADD_FAILURE() << "filter type 6 accepted";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "BiquadCoefficientGenerator: no such filter type");
    }
}

TEST (DspFactory, MadeObjectsWork)
{
    const Factory f;
    // The generator's converter comes from a factory too: a 0 dB peak passes unchanged.
    const BiquadCoefficients c =
        f.createBiquadCoefficientGenerator (FilterType::peak, 48000.0, 1000.0f, 0.0f, 1.0f)->getCoefficients();
    // With b0 at 1, b1 equal to a1 and b2 equal to a2, numerator and denominator cancel, and the
    // filter passes its input as it is.
    EXPECT_NEAR (c.b0, 1.0f, 1e-6f);
    EXPECT_NEAR (c.b1, c.a1, 1e-6f);
    EXPECT_NEAR (c.b2, c.a2, 1e-6f);

    const auto gains = f.createAvoidNegativeAlgorithm (triplet)->calculateGains (vbap::Direction::fromAngles (0, 90));
    // ASSERT stops the test here on a wrong size, because the lines below index the third gain.
    ASSERT_EQ (gains.size(), 3u);
    // The direction lies along the third axis, so loudspeaker 2 is expected to carry the full
    // gain.
    EXPECT_EQ (gains[2].index, 2u);
    EXPECT_NEAR (gains[2].gain, 1.0f, 1e-6f);

    // Two channels of three bins, matching the bin count given to the clarity core. Each bin
    // starts at 0.25, and at full clarity the last bin of the second channel must read 1.0.
    ComplexBufferSet spectra (2, 3);
    for (std::uint64_t i = 0; i < 3; ++i)
        spectra.get (0)[i] = spectra.get (1)[i] = { 0.25f, 0.0f };
    auto clarity = f.createClarityCore (3);
    clarity->setClarity (1.0f);
    clarity->process (spectra);
    EXPECT_FLOAT_EQ (spectra.get (1)[2].re, 1.0f);
}

/*
 * Checks the layer that turns Hz, gain and q into coefficients: it must fetch the right converter
 * from a factory, limit its inputs and pass the design on unaltered. The reference is a converter
 * called directly with the normalised frequency, whose result must equal the generator's exactly.
 * RecordingFactory stands between the generator and the library's factory to show which creation
 * method ran. Other tests cover unknown types, a factory that returns null, and setters whose
 * values count from the next getCoefficients().
 */
#include "dsp/BiquadCoefficientGenerator.h"
#include "dsp/Factory.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace fenvox::kdsp;

namespace
{
// The library's factory, recording which converter it was asked for.
class RecordingFactory : public Factory
{
public:
    // Mutable because the creation methods are const. Names are appended, not assigned, so a
    // second request would show up, for example as "peakpeak".
    mutable std::string asked;

    std::unique_ptr<IBiquadCoefficientConverter> createPeakCoefficientConverter() const override
    {
        asked += "peak";
        // Forwarding to the base gives the generator a working converter, so its coefficients can
        // be checked along with the request; the other overrides do the same.
        return Factory::createPeakCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createHighpassCoefficientConverter() const override
    {
        asked += "highpass";
        return Factory::createHighpassCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const override
    {
        asked += "lowpass";
        return Factory::createLowpassCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createBandpassCoefficientConverter() const override
    {
        asked += "bandpass";
        return Factory::createBandpassCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createHighShelfCoefficientConverter() const override
    {
        asked += "highShelf";
        return Factory::createHighShelfCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createLowShelfCoefficientConverter() const override
    {
        asked += "lowShelf";
        return Factory::createLowShelfCoefficientConverter();
    }
};

// Compares with == and no tolerance, since both sides should run the same float arithmetic. Zeros
// of either sign count as equal, and a NaN matches nothing, not even itself.
bool sameBits (const BiquadCoefficients& a, const BiquadCoefficients& b)
{
    return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2;
}
} // namespace

TEST (BiquadCoefficientGenerator, TakesTheDesignsConverterFromTheFactory)
{
    struct Case
    {
        FilterType type;
        const char* converter;
        BiquadCoefficients expected;
    };
    // 6000 Hz at 48 kHz is exactly 0.125, so the direct calls and the generator start from the
    // same normalised frequency without a rounding difference.
    const Case cases[] = {
        { FilterType::peak, "peak", PeakCoefficientConverter().convert (0.125f, 3.0f, 0.7f) },
        { FilterType::highpass, "highpass", HighpassCoefficientConverter().convert (0.125f, 3.0f, 0.7f) },
        { FilterType::lowpass, "lowpass", LowpassCoefficientConverter().convert (0.125f, 3.0f, 0.7f) },
        { FilterType::bandpass, "bandpass", BandpassCoefficientConverter().convert (0.125f, 3.0f, 0.7f) },
        { FilterType::highShelf, "highShelf", HighShelfCoefficientConverter().convert (0.125f, 3.0f, 0.7f) },
        { FilterType::lowShelf, "lowShelf", LowShelfCoefficientConverter().convert (0.125f, 3.0f, 0.7f) },
    };
    for (const auto& c : cases)
    {
        // A new factory for each case, so the recorded text holds this case's requests alone.
        RecordingFactory factory;
        BiquadCoefficientGenerator generator (c.type, 48000.0, 6000.0f, 3.0f, 0.7f, factory);
        EXPECT_EQ (factory.asked, c.converter);
        EXPECT_TRUE (sameBits (generator.getCoefficients(), c.expected)) << c.converter;
    }
}

TEST (BiquadCoefficientGenerator, UnknownTypeThrows)
{
    const Factory factory;
    // The six types have the values 0 to 5: 6 is the first past the end and -1 the first below the
    // start.
    for (int type : { 6, -1, 100 })
    {
        try
        {
            BiquadCoefficientGenerator generator (static_cast<FilterType> (type), 48000.0, 1000.0f, 0.0f, 1.0f,
                                                  factory);
            // FAIL() returns from the test, so later values are not tried once one was accepted.
            // An exception of another type passes the catch, and GoogleTest reports it as a
            // failure.
            FAIL() << "type " << type << " did not throw";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ (e.what(), "BiquadCoefficientGenerator: no such filter type");
        }
    }
}

TEST (BiquadCoefficientGenerator, AFactoryThatMakesNoConverterIsRefused)
{
    // Just the low-pass method returns null, so the generator has to be built with that type; the
    // others would get a real converter from the base.
    struct EmptyFactory : Factory
    {
        std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const override
        {
            return nullptr;
        }
    };
    EXPECT_THROW (BiquadCoefficientGenerator (FilterType::lowpass, 48000.0, 1000.0f, 0.0f, 1.0f, EmptyFactory()),
                  std::logic_error);
}

TEST (BiquadCoefficientGenerator, ClampsFrequencyAndQBeforeDesigning)
{
    const LowpassCoefficientConverter lowpass;
    struct Case
    {
        float hz;
        float q;
        float designF;
        float designQ;
    };
    // The frequency is held between 0 and 0.458 of the sample rate, which is 21984 Hz here, and q
    // at 0.0001 or above. Values exactly on a limit must come through unchanged.
    const Case cases[] = {
        { 20000.0f, 0.77f, 20000.0f / 48000.0f, 0.77f },
        { 30000.0f, 0.77f, 0.458f, 0.77f }, // designed at 21984 Hz
        { 21984.0f, 0.77f, 0.458f, 0.77f },
        { 1e9f, 0.77f, 0.458f, 0.77f },
        { -100.0f, 0.77f, 0.0f, 0.77f },
        { 1000.0f, 0.0f, 1000.0f / 48000.0f, 0.0001f },
        { 1000.0f, -3.0f, 1000.0f / 48000.0f, 0.0001f },
        { 1000.0f, 0.0001f, 1000.0f / 48000.0f, 0.0001f },
    };
    const Factory factory;
    for (const auto& c : cases)
    {
        // Starts from values inside the limits, so the out-of-range ones arrive through the
        // setters.
        BiquadCoefficientGenerator generator (FilterType::lowpass, 48000.0, 1000.0f, 0.0f, 1.0f, factory);
        generator.setFrequency (c.hz);
        generator.setQ (c.q);
        EXPECT_TRUE (sameBits (generator.getCoefficients(), lowpass.convert (c.designF, 0.0f, c.designQ)))
            << c.hz << " Hz, q " << c.q;
    }
    // The rows at the upper limit are compared exactly, which works because 21984 / 48000 rounds
    // to the same float as 0.458.
    EXPECT_EQ (21984.0f / 48000.0f, 0.458f);
}

TEST (BiquadCoefficientGenerator, SettersTakeEffectAtTheNextDesign)
{
    const Factory factory;
    BiquadCoefficientGenerator generator (FilterType::peak, 44100.0, 1000.0f, 0.0f, 1.0f, factory);
    // This is a copy, so the design made after the setters cannot alter it.
    const auto flat = generator.getCoefficients();
    generator.setGain (6.0f);
    generator.setFrequency (2000.0f);
    generator.setQ (2.0f);
    BiquadCoefficients changed;
    EXPECT_REALTIME_SAFE (changed = generator.getCoefficients());
    EXPECT_FALSE (sameBits (changed, flat));
    EXPECT_TRUE (sameBits (changed, PeakCoefficientConverter().convert (2000.0f / 44100.0f, 6.0f, 2.0f)));
}

#include "dsp/MakeFunctions.h"

#include "dsp/Factory.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace fenvox::kdsp;

namespace
{
// Records the views it is given.
class RecordingProcessor : public IChannelProcessor, public IConvolution
{
public:
    // The starting value is a pointer and count that no test passes in, so a recorded null view
    // can be told apart from no call at all. The pointer is only compared, never read through.
    kutil::ChannelView seen { reinterpret_cast<float*> (1), 99 };
    void process (kutil::ChannelView block) override { seen = block; }
    void process (kutil::ChannelView, kutil::ChannelView) override {}
    // Shares the field with process, so a test must check it before making the next call.
    void setImpulseResponse (kutil::ChannelView response) override { seen = response; }
};

// Returns the frequency and gain it was given as the first two coefficients, next to fixed values.
// A swapped or lost setter call therefore shows up in the result.
class RecordingGenerator : public IBiquadCoefficientGenerator
{
public:
    float frequency = 0.0f, gain = 0.0f;
    void setFrequency (float hz) override { frequency = hz; }
    void setGain (float db) override { gain = db; }
    void setQ (float) override {}
    BiquadCoefficients getCoefficients() const override { return { frequency, gain, 3.0f, 4.0f, 5.0f }; }
};

bool sameBits (const BiquadCoefficients& a, const BiquadCoefficients& b)
{
    return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2;
}
} // namespace

TEST (MakeFunctions, MakeTheObjectsTheyName)
{
    std::unique_ptr<RampGenerator> ramp (makeRampGenerator (10, 0.25f, 48000.0));
    EXPECT_EQ (ramp->getLength(), 479u);
    EXPECT_EQ (ramp->getCurrentValue(), 0.25f);

    std::unique_ptr<DecayProcessor> decay (makeDecayProcessor (-60.0f));
    EXPECT_EQ (decay->getDecay(), -60.0f);

    std::unique_ptr<PeakDetector> peak (makePeakDetector (3));
    std::unique_ptr<RmsDetector> rms (makeRmsDetector (2));
    // Two samples exactly fill the RMS window of 2. With a longer window the detector would still
    // report zero.
    float samples[] = { 1.0f, 1.0f };
    processChannel (*peak, samples, 2);
    processChannel (*rms, samples, 2);
    EXPECT_EQ (peak->getPeak(), 1.0f);
    EXPECT_EQ (rms->getRms(), 1.0f);

    // Only the second coefficient is set, which makes the filter a delay of one sample: 1, 2
    // becomes 0, 1.
    std::unique_ptr<IBiquadProcessor> biquad (makeBiquadProcessor (0.0f, 1.0f, 0.0f, 0.0f, 0.0f));
    float delayed[] = { 1.0f, 2.0f };
    processChannel (*biquad, delayed, 2);
    EXPECT_EQ (delayed[0], 0.0f);
    EXPECT_EQ (delayed[1], 1.0f);

    std::unique_ptr<Convolution> convolution (makeConvolution (64, 200));
    EXPECT_EQ (convolution->getBlockSize(), 64u);
    // An impulse response of 200 samples needs 200 / 64 = 3.125 blocks, rounded up to 4.
    EXPECT_EQ (convolution->getPartitionCount(), 4u);

    std::unique_ptr<MidSideToStereoProcessor> midSide (makeMidSideToStereoProcessor (4));
    EXPECT_NE (midSide, nullptr);

    ModulatedDelayLine* line = makeModulatedDelayLine (130);
    EXPECT_EQ (line->getMaxDelay(), 130u);
    destroyModulatedDelayLine (line);
    // Destroying a null pointer must be harmless, as it is with delete.
    destroyModulatedDelayLine (nullptr);
}

TEST (MakeFunctions, BiquadGeneratorTranslatesTheFilterType)
{
    const Factory factory;
    // These are the six integers that name a filter type. Both generators get identical arguments,
    // so their coefficients have to match exactly.
    for (int type = 0; type <= 5; ++type)
    {
        std::unique_ptr<IBiquadCoefficientGenerator> made (
            makeBiquadCoefficientGenerator (type, 48000.0, 2500.0f, -4.0f, 0.9f));
        BiquadCoefficientGenerator direct (static_cast<FilterType> (type), 48000.0, 2500.0f, -4.0f, 0.9f, factory);
        EXPECT_TRUE (sameBits (generateCoefficients (*made), direct.getCoefficients())) << type;
    }
    // Values on either side of the valid range are tried, so checking only the upper limit would
    // not be enough.
    for (int type : { 6, -1 })
        EXPECT_THROW (makeBiquadCoefficientGenerator (type, 48000.0, 1000.0f, 0.0f, 1.0f), std::out_of_range) << type;
}

TEST (MakeFunctions, ProcessChannelAndImpulseResponseWrapTheArray)
{
    RecordingProcessor recorder;
    float samples[4] {};

    EXPECT_REALTIME_SAFE (processChannel (recorder, samples, 4));
    EXPECT_EQ (recorder.seen.data, samples);
    EXPECT_EQ (recorder.seen.count, 4u);
    processChannel (recorder, samples, 0);
    // A count of zero yields a null view even though the array pointer passed in is valid.
    EXPECT_EQ (recorder.seen.data, nullptr);
    EXPECT_EQ (recorder.seen.count, 0u);

    EXPECT_REALTIME_SAFE (setImpulseResponseFrom (recorder, samples, 3));
    EXPECT_EQ (recorder.seen.data, samples);
    EXPECT_EQ (recorder.seen.count, 3u);
    setImpulseResponseFrom (recorder, samples, 0);
    EXPECT_EQ (recorder.seen.data, nullptr);
}

TEST (MakeFunctions, ProcessStereoConvertsBothArraysInPlace)
{
    std::unique_ptr<MidSideToStereoProcessor> midSide (makeMidSideToStereoProcessor (4));
    float left[] = { 1.0f, 2.0f, 0.0f, -1.0f };
    float right[] = { 0.5f, 2.0f, 1.0f, 1.0f };
    // Left takes mid plus side and right takes mid minus side: 1.0 and 0.5 become 1.5 and 0.5.
    // Both arrays are overwritten, so each pair has to be read before either result is stored.
    EXPECT_REALTIME_SAFE (processStereo (*midSide, left, right, 4));
    EXPECT_EQ ((std::vector<float> (left, left + 4)), (std::vector<float> { 1.5f, 4.0f, 1.0f, 0.0f }));
    EXPECT_EQ ((std::vector<float> (right, right + 4)), (std::vector<float> { 0.5f, 0.0f, -1.0f, -2.0f }));
    EXPECT_REALTIME_SAFE (processStereo (*midSide, left, right, 0));
}

TEST (MakeFunctions, CallWrappersReachTheirOperationsWithoutAllocating)
{
    float a[] = { 1.0f, 1.0f };
    float b[] = { 2.0f, 2.0f };
    float control[] = { -1.0f, 1.0f };
    EXPECT_REALTIME_SAFE (crossfadeChannels (a, b, control, 2));
    // A control of -1 keeps the first channel exactly; at +1 a tiny remainder of it survives, so
    // the second sample needs a tolerance.
    EXPECT_EQ (a[0], 1.0f);
    EXPECT_NEAR (a[1], 2.0f, 1e-6f);

    // The deleter routes cleanup through the destroy function, so the line is released however the
    // test ends.
    std::unique_ptr<ModulatedDelayLine, void (*) (ModulatedDelayLine*)> line (
        makeModulatedDelayLine (3), [] (ModulatedDelayLine* l) { destroyModulatedDelayLine (l); });
    float block[] = { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f };
    // Each delay equals the maximum of 3, the longest the line has to hold. Three zeros come out
    // first, followed by 1 and 2.
    float delays[] = { 3.0f, 3.0f, 3.0f, 3.0f, 3.0f };
    EXPECT_REALTIME_SAFE (processDelayLine (*line, block, delays, 5));
    EXPECT_EQ ((std::vector<float> (block, block + 5)), (std::vector<float> { 0.0f, 0.0f, 0.0f, 1.0f, 2.0f }));

    std::unique_ptr<PeakDetector> peak (makePeakDetector (10));
    EXPECT_REALTIME_SAFE (processChannel (*peak, block, 5));
    // The block now holds the delayed output, so its peak is 2 and not the original 5.
    EXPECT_EQ (peak->getPeak(), 2.0f);

    std::unique_ptr<IBiquadProcessor> biquad (makeBiquadProcessor (1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    // The filter starts as a pass-through, so doubling the last sample from 2 to 4 proves that the
    // new coefficients arrived before the block was processed.
    EXPECT_REALTIME_SAFE (applyCoefficients (*biquad, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f);
                          processChannel (*biquad, block, 5));
    EXPECT_EQ (block[4], 4.0f);
}

TEST (MakeFunctions, ForwardingEntriesSetOneValue)
{
    std::unique_ptr<DecayProcessor> decay (makeDecayProcessor (-60.0f));
    EXPECT_REALTIME_SAFE (forwardSetValue (*decay, -75.0f));
    EXPECT_EQ (decay->getDecay(), -75.0f);

    // The single value must land in the gain and leave the frequency alone, which the order of the
    // first two coefficients below reveals.
    RecordingGenerator generator;
    BiquadCoefficients coefficients;
    EXPECT_REALTIME_SAFE (forwardSetValue (generator, -3.0f); forwardSetFrequency (generator, 800.0f);
                          coefficients = generateCoefficients (generator));
    EXPECT_TRUE (sameBits (coefficients, { 800.0f, -3.0f, 3.0f, 4.0f, 5.0f }));

    std::unique_ptr<IBiquadCoefficientGenerator> real (
        makeBiquadCoefficientGenerator (0, 48000.0, 1000.0f, 0.0f, 1.0f));
    EXPECT_REALTIME_SAFE (forwardSetValue (*real, 6.0f); forwardSetFrequency (*real, 2000.0f);
                          coefficients = generateCoefficients (*real));
    // The expected result uses the frequency as a fraction of the sample rate, 2000 / 48000, or
    // about 0.0417. Frequency and gain come from the forwarded calls, while the last argument,
    // 1.0, is still the one given at creation.
    EXPECT_TRUE (sameBits (coefficients, PeakCoefficientConverter().convert (2000.0f / 48000.0f, 6.0f, 1.0f)));
}

/*
 * Each creator allocates one concrete class with make_unique and hands it back as its interface,
 * passing its arguments on unchecked. Classes that build on others also receive a factory from
 * which they can obtain parts: a temporary in most cases, the calling factory itself for the
 * clarity core. Nothing is kept between calls, so their order does not matter.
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

namespace fenvox::kdsp
{
std::unique_ptr<hoa::IFormat> Factory::createFuMaFormat (std::uint64_t channelCount) const
{
    return std::make_unique<hoa::FuMaFormat> (channelCount);
}

std::unique_ptr<hoa::IFormat> Factory::createSN3DFormat (std::uint64_t channelCount) const
{
    return std::make_unique<hoa::SN3DFormat> (channelCount);
}

std::unique_ptr<vbap::IAlgorithm> Factory::createAlgorithm (const vbap::LoudspeakerSetup& setup) const
{
    return std::make_unique<vbap::Algorithm> (setup);
}

std::unique_ptr<vbap::IAlgorithm> Factory::createAvoidNegativeAlgorithm (const vbap::LoudspeakerSetup& setup) const
{
    // The temporary Factory is destroyed when this return statement ends, so the constructor may
    // create parts from it but must not keep a reference or pointer to it.
    return std::make_unique<vbap::AvoidNegativeAlgorithm> (setup, Factory());
}

std::unique_ptr<vbap::ISpreader> Factory::createSpreader2D (const vbap::LoudspeakerSetup& setup) const
{
    // The same lifetime rule holds here: the factory argument is valid during construction only.
    return std::make_unique<vbap::Spreader2D> (setup, Factory());
}

std::unique_ptr<vbap::ISpreader> Factory::createSpreader3D (const vbap::LoudspeakerSetup& setup) const
{
    return std::make_unique<vbap::Spreader3D> (setup, Factory());
}

std::unique_ptr<vbap::IGainExpander> Factory::createGainExpander() const
{
    return std::make_unique<vbap::GainExpander>();
}

std::unique_ptr<vbap::IGainNormalizer> Factory::createGainNormalizer() const
{
    return std::make_unique<vbap::GainNormalizer>();
}

std::unique_ptr<vbap::IGainAccumulator> Factory::createGainAccumulator() const
{
    return std::make_unique<vbap::GainAccumulator>();
}

std::unique_ptr<IBiquadCoefficientGenerator> Factory::createBiquadCoefficientGenerator (
    FilterType type, double sampleRate, float frequency, float gainDb, float q) const
{
    // The type is passed on as it is, so no converter is chosen here. The factory argument again
    // lasts only for the constructor call.
    return std::make_unique<BiquadCoefficientGenerator> (type, sampleRate, frequency, gainDb, q, Factory());
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createPeakCoefficientConverter() const
{
    // This converter and the five below are built without arguments, so construction ties none of
    // them to a frequency, gain or q.
    return std::make_unique<PeakCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createHighpassCoefficientConverter() const
{
    return std::make_unique<HighpassCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createLowpassCoefficientConverter() const
{
    return std::make_unique<LowpassCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createBandpassCoefficientConverter() const
{
    return std::make_unique<BandpassCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createHighShelfCoefficientConverter() const
{
    return std::make_unique<HighShelfCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createLowShelfCoefficientConverter() const
{
    return std::make_unique<LowShelfCoefficientConverter>();
}

std::unique_ptr<IClarityCore> Factory::createClarityCore (std::uint64_t binCount) const
{
    // Passing *this instead of a temporary means that overrides in a class derived from Factory
    // also apply to what the core requests. The object may be a short-lived one on the stack, so
    // the core must not count on it after construction.
    return std::make_unique<ClarityCore> (binCount, *this);
}

std::unique_ptr<IStereoRmsSpectrum> Factory::createStereoRmsSpectrum (std::uint64_t binCount) const
{
    return std::make_unique<StereoRmsSpectrum> (binCount);
}
} // namespace fenvox::kdsp

/*
 * Declares the concrete factory behind IFactory, so that code which needs real objects can
 * construct one while other classes depend on the interface alone. Its creators are const and
 * override the pure virtual functions there. A creator added to the interface must be added here
 * too, or this class becomes abstract and can no longer be constructed.
 */
#pragma once

#include "dsp/IFactory.h"

namespace fenvox::kdsp
{
/** The library's factory. It holds no state, so one is made on the stack wherever needed; a
    creator whose constructor throws frees what it allocated and passes the exception on. */
class Factory : public IFactory
{
public:
    std::unique_ptr<hoa::IFormat> createFuMaFormat (std::uint64_t channelCount) const override;
    std::unique_ptr<hoa::IFormat> createSN3DFormat (std::uint64_t channelCount) const override;
    std::unique_ptr<vbap::IAlgorithm> createAlgorithm (const vbap::LoudspeakerSetup& setup) const override;
    // Hands the new object a factory as well as the setup, as the two spreader creators do.
    std::unique_ptr<vbap::IAlgorithm> createAvoidNegativeAlgorithm (const vbap::LoudspeakerSetup& setup) const override;
    std::unique_ptr<vbap::ISpreader> createSpreader2D (const vbap::LoudspeakerSetup& setup) const override;
    std::unique_ptr<vbap::ISpreader> createSpreader3D (const vbap::LoudspeakerSetup& setup) const override;
    std::unique_ptr<vbap::IGainExpander> createGainExpander() const override;
    std::unique_ptr<vbap::IGainNormalizer> createGainNormalizer() const override;
    std::unique_ptr<vbap::IGainAccumulator> createGainAccumulator() const override;
    // The three floats stand side by side, so swapping two of them in a call compiles without an
    // error.
    std::unique_ptr<IBiquadCoefficientGenerator> createBiquadCoefficientGenerator (
        FilterType type, double sampleRate, float frequency, float gainDb, float q) const override;
    std::unique_ptr<IBiquadCoefficientConverter> createPeakCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createHighpassCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createBandpassCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createHighShelfCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createLowShelfCoefficientConverter() const override;
    // Passes this very object on as the factory, where the other creators that pass one use a
    // temporary.
    std::unique_ptr<IClarityCore> createClarityCore (std::uint64_t binCount) const override;
    std::unique_ptr<IStereoRmsSpectrum> createStereoRmsSpectrum (std::uint64_t binCount) const override;
};
} // namespace fenvox::kdsp

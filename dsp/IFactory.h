/*
 * Abstract creation interface through which a class can obtain its parts without naming their
 * concrete types. The products are forward-declared and returned as unique_ptr to their
 * interfaces, which keeps their headers out of this one. A caller picks a variant by choosing the
 * creator and from then on works with the common interface.
 */
#pragma once

#include "dsp/BiquadCoefficients.h"
#include "dsp/vbap/LoudspeakerSetup.h"

#include <cstdint>
#include <memory>

namespace fenvox::kdsp
{
// Declarations are enough here because the creators merely name these types in their return types.
// Code that calls a creator needs the full definition, since destroying the unique_ptr deletes the
// object.
class IBiquadCoefficientConverter;
class IBiquadCoefficientGenerator;
class IClarityCore;
class IStereoRmsSpectrum;

namespace hoa
{
    class IFormat;
}

namespace vbap
{
    class IAlgorithm;
    class ISpreader;
    class IGainExpander;
    class IGainNormalizer;
    class IGainAccumulator;
} // namespace vbap

/** Creates the library's classes that other classes build on. Every creator returns a new object
    owned by the caller; a setup passed by reference must outlive what is made from it. */
class IFactory
{
public:
    // Virtual, so that a factory can be deleted through a pointer to this interface.
    virtual ~IFactory() = default;

    virtual std::unique_ptr<hoa::IFormat> createFuMaFormat (std::uint64_t channelCount) const = 0;
    virtual std::unique_ptr<hoa::IFormat> createSN3DFormat (std::uint64_t channelCount) const = 0;
    // This creator and the next return the same interface, so a caller can exchange one algorithm
    // for the other without further changes.
    virtual std::unique_ptr<vbap::IAlgorithm> createAlgorithm (const vbap::LoudspeakerSetup& setup) const = 0;
    virtual std::unique_ptr<vbap::IAlgorithm>
    createAvoidNegativeAlgorithm (const vbap::LoudspeakerSetup& setup) const = 0;
    virtual std::unique_ptr<vbap::ISpreader> createSpreader2D (const vbap::LoudspeakerSetup& setup) const = 0;
    virtual std::unique_ptr<vbap::ISpreader> createSpreader3D (const vbap::LoudspeakerSetup& setup) const = 0;
    virtual std::unique_ptr<vbap::IGainExpander> createGainExpander() const = 0;
    virtual std::unique_ptr<vbap::IGainNormalizer> createGainNormalizer() const = 0;
    virtual std::unique_ptr<vbap::IGainAccumulator> createGainAccumulator() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientGenerator> createBiquadCoefficientGenerator (
        FilterType type, double sampleRate, float frequency, float gainDb, float q) const = 0;
    // There is one creator per filter type, all with the same return type, so the compiler does
    // not notice when the wrong one is called.
    virtual std::unique_ptr<IBiquadCoefficientConverter> createPeakCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createHighpassCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createBandpassCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createHighShelfCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createLowShelfCoefficientConverter() const = 0;
    virtual std::unique_ptr<IClarityCore> createClarityCore (std::uint64_t binCount) const = 0;
    virtual std::unique_ptr<IStereoRmsSpectrum> createStereoRmsSpectrum (std::uint64_t binCount) const = 0;
};
} // namespace fenvox::kdsp

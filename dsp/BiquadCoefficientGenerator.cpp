/*
 * Keeps one filter's settings and turns them into coefficients on demand. The constructor obtains
 * a converter for the filter type from the factory, and that choice holds for the object's life,
 * since the setters change only numbers. Nothing is cached, so each request limits the current
 * settings and runs the converter again.
 */
#include "dsp/BiquadCoefficientGenerator.h"

#include <stdexcept>

namespace fenvox::kdsp
{
namespace
{
    std::unique_ptr<IBiquadCoefficientConverter> makeConverter (FilterType type, const IFactory& factory)
    {
        switch (type)
        {
            case FilterType::peak: return factory.createPeakCoefficientConverter();
            case FilterType::highpass: return factory.createHighpassCoefficientConverter();
            case FilterType::lowpass: return factory.createLowpassCoefficientConverter();
            case FilterType::bandpass: return factory.createBandpassCoefficientConverter();
            case FilterType::highShelf: return factory.createHighShelfCoefficientConverter();
            case FilterType::lowShelf: return factory.createLowShelfCoefficientConverter();
        }
        // Reached when the value matches no case, as an integer cast to FilterType can.
        throw std::out_of_range ("BiquadCoefficientGenerator: no such filter type");
    }
} // namespace

BiquadCoefficientGenerator::BiquadCoefficientGenerator (
    FilterType type, double rate, float hz, float db, float quality, const IFactory& factory)
    : converter (makeConverter (type, factory)),
      sampleRate (static_cast<float> (rate)),
      frequency (hz),
      gainDb (db),
      q (quality)
{
    // Checked once here so that getCoefficients can use the converter without a null test.
    if (converter == nullptr)
        throw std::logic_error ("BiquadCoefficientGenerator: the factory made no converter");
}

void BiquadCoefficientGenerator::setFrequency (float hz) noexcept
{
    frequency = hz;
}

void BiquadCoefficientGenerator::setGain (float db) noexcept
{
    gainDb = db;
}

void BiquadCoefficientGenerator::setQ (float quality) noexcept
{
    q = quality;
}

BiquadCoefficients BiquadCoefficientGenerator::getCoefficients() const
{
    constexpr float minimumQ = 0.0001f;
    constexpr float maximumFrequency = 0.458f;

    // Raises zero and negative values too, which keeps the converters that divide by q away from
    // zero.
    const float designQ = q < minimumQ ? minimumQ : q;
    float f = frequency / sampleRate;
    // The cap stays below 0.5, where tan(pi f) has its pole: 30000 Hz at 48000 gives 0.625 and
    // becomes 0.458. NaN fails both comparisons and so is left as it is.
    if (f > maximumFrequency)
        f = maximumFrequency;
    else if (f < 0.0f)
        f = 0.0f;
    return converter->convert (f, gainDb, designQ);
}
} // namespace fenvox::kdsp

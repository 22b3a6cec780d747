/*
 * Runs a three-band equaliser whose on/off switch is a crossfade between a dry copy and the
 * filtered signal. A band pairs a generator, which keeps the settings, with a processor, which
 * runs the coefficients; a settings change goes into the generator first and is then carried over
 * as a new design. Switching moves the targets of two ramps, and process turns these into gains
 * per sample, weights both paths and sums them behind the filters. The filters run in series, and
 * also while the section is off.
 */
#include "plugin/engine/EqSection.h"

#include "dsp/BiquadCoefficientGenerator.h"
#include "dsp/BiquadProcessor.h"
#include "dsp/MakeFunctions.h"
#include "dsp/RampGenerator.h"

#include <algorithm>
#include <cstring>

namespace fenvox::reverb::engine
{
namespace
{
    constexpr float eqQ = 0.77f;
    constexpr std::int64_t switchRampMs = 10;

    void applyGenerator (kdsp::IBiquadCoefficientGenerator& generator, kdsp::IBiquadProcessor& processor)
    {
        const auto c = kdsp::generateCoefficients (generator);
        kdsp::applyCoefficients (processor, c.b0, c.b1, c.b2, c.a1, c.a2);
    }

    void makeBand (kdsp::FilterType type,
                   double sampleRate,
                   float frequency,
                   float gain,
                   std::unique_ptr<kdsp::IBiquadCoefficientGenerator>& generator,
                   std::unique_ptr<kdsp::IBiquadProcessor>& processor)
    {
        generator.reset (
            kdsp::makeBiquadCoefficientGenerator (static_cast<int> (type), sampleRate, frequency, gain, eqQ));
        // The 1, 0, 0, 0, 0 is a placeholder: the next line overwrites it with the band's own
        // design before the processor sees audio.
        processor.reset (kdsp::makeBiquadProcessor (1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
        applyGenerator (*generator, *processor);
    }

    /** Stores one setting in the band's generator and hands the new design to its processor,
        whose state carries on. */
    void retune (kdsp::IBiquadCoefficientGenerator& generator,
                 kdsp::IBiquadProcessor& processor,
                 void (kdsp::IBiquadCoefficientGenerator::*set) (float),
                 float value) noexcept
    {
        (generator.*set) (value);
        applyGenerator (generator, processor);
    }
} // namespace

EqSection::EqSection() = default;
EqSection::~EqSection() = default;

EqSection* makeEqSection (double sampleRate, std::uint64_t blockSize, const EqSettings& settings)
{
    // The unique_ptr owns the half-built section, so an allocation that throws further down frees
    // what exists so far.
    auto s = std::make_unique<EqSection>();
    s->blockSize = blockSize;
    makeBand (kdsp::FilterType::lowShelf, sampleRate, settings.lowShelfFrequency, settings.lowShelfGain,
              s->lowShelfGenerator, s->lowShelfProcessor);
    makeBand (kdsp::FilterType::highShelf, sampleRate, settings.highShelfFrequency, settings.highShelfGain,
              s->highShelfGenerator, s->highShelfProcessor);
    makeBand (kdsp::FilterType::peak, sampleRate, settings.peakFrequency, settings.peakGain, s->peakGenerator,
              s->peakProcessor);
    s->bypassRamp.reset (kdsp::makeRampGenerator (switchRampMs, 0.0f, sampleRate));
    s->processedRamp.reset (kdsp::makeRampGenerator (switchRampMs, 0.0f, sampleRate));
    s->bypassGains = kdsp::AlignedSamples (blockSize);
    s->processedGains = kdsp::AlignedSamples (blockSize);
    s->inputCopy = kdsp::AlignedSamples (blockSize);
    // Must follow the creation of both ramps, which it dereferences. One ramp gets the target 1,
    // the other stays at 0.
    setEnabled (*s, settings.enabled);
    return s.release();
}

void freeEqSection (EqSection* s) noexcept
{
    delete s;
}

void setEnabled (EqSection& s, std::int32_t enabled) noexcept
{
    // Masks to the lowest byte: 1 and -1 switch on, while 256 (0x100) leaves 0 and switches off.
    // The cast makes the mask work on the two's complement bits of negative values.
    const bool on = (static_cast<std::uint32_t> (enabled) & 0xffu) != 0;
    // The targets are complementary and both ramps take 10 ms, so a switch from a settled state
    // keeps the gains' sum at 1: at 48 kHz both stand at about 0.5 after 240 of 480 samples.
    s.bypassRamp->setTarget (on ? 0.0f : 1.0f);
    s.processedRamp->setTarget (on ? 1.0f : 0.0f);
}

void setLowShelfFrequency (EqSection& s, float hz) noexcept
{
    // Replaces one setting; the band's gain and q stay in the generator and enter the new design.
    retune (*s.lowShelfGenerator, *s.lowShelfProcessor, &kdsp::IBiquadCoefficientGenerator::setFrequency, hz);
}

void setLowShelfGain (EqSection& s, float db) noexcept
{
    retune (*s.lowShelfGenerator, *s.lowShelfProcessor, &kdsp::IBiquadCoefficientGenerator::setGain, db);
}

void setPeakFrequency (EqSection& s, float hz) noexcept
{
    retune (*s.peakGenerator, *s.peakProcessor, &kdsp::IBiquadCoefficientGenerator::setFrequency, hz);
}

void setPeakGain (EqSection& s, float db) noexcept
{
    retune (*s.peakGenerator, *s.peakProcessor, &kdsp::IBiquadCoefficientGenerator::setGain, db);
}

void setHighShelfFrequency (EqSection& s, float hz) noexcept
{
    retune (*s.highShelfGenerator, *s.highShelfProcessor, &kdsp::IBiquadCoefficientGenerator::setFrequency, hz);
}

void setHighShelfGain (EqSection& s, float db) noexcept
{
    retune (*s.highShelfGenerator, *s.highShelfProcessor, &kdsp::IBiquadCoefficientGenerator::setGain, db);
}

void settle (EqSection& s) noexcept
{
    // Both ramps jump together, as one left gliding would make the two paths sum to more or less
    // than the full signal.
    s.bypassRamp->jumpToTarget();
    s.processedRamp->jumpToTarget();
}

void process (EqSection& s, float* block, std::uint64_t count) noexcept
{
    // The gain and copy buffers hold blockSize samples. With a block size of 512, a call with 600
    // samples handles 512 and leaves the last 88 as they were.
    count = std::min (count, s.blockSize);
    if (count == 0)
        return;

    // The dry path is saved first because the filters overwrite block in place.
    std::memcpy (s.inputCopy.data(), block, count * sizeof (float));
    kdsp::processChannel (*s.bypassRamp, s.bypassGains.data(), count);
    kdsp::processChannel (*s.processedRamp, s.processedGains.data(), count);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        // The fade sits ahead of the filters: when switched off, they get an input that fades to 0
        // and ring out instead of being cut.
        block[i] *= s.processedGains[i];
        s.inputCopy[i] *= s.bypassGains[i];
    }
    kdsp::processChannel (*s.lowShelfProcessor, block, count);
    kdsp::processChannel (*s.highShelfProcessor, block, count);
    kdsp::processChannel (*s.peakProcessor, block, count);
    for (std::uint64_t i = 0; i < count; ++i)
        block[i] += s.inputCopy[i];
}
} // namespace fenvox::reverb::engine

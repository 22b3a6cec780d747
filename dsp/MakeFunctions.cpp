/*
 * Bridges plain pointers and numbers to the view-based and buffer-based classes. The make
 * functions allocate an object and give it up to the caller, while the wrappers build a temporary
 * view or buffer on the stack, forward one call and drop it. Both kinds keep no audio state of
 * their own; the filter type table is the one thing that lasts between calls.
 */
#include "dsp/MakeFunctions.h"

#include "dsp/AudioBuffer.h"
#include "dsp/AudioBufferMemory.h"
#include "dsp/EqualPowerCrossfader.h"
#include "dsp/Factory.h"

#include <map>

namespace fenvox::kdsp
{
namespace
{
    // Folds a null pointer and a zero count into one empty view, so a processor never receives
    // null samples with a nonzero count from here.
    kutil::ChannelView viewOf (float* samples, std::uint64_t count) noexcept
    {
        if (samples == nullptr || count == 0)
            return {};
        return { samples, count };
    }

    FilterType translateFilterType (int filterType)
    {
        // Built on the first call and then reused. That first call allocates the map's nodes, so
        // it does not belong on the audio thread.
        static const std::map<int, FilterType> table {
            { 0, FilterType::peak },     { 1, FilterType::highpass },  { 2, FilterType::lowpass },
            { 3, FilterType::bandpass }, { 4, FilterType::highShelf }, { 5, FilterType::lowShelf },
        };
        return table.at (filterType);
    }
} // namespace

RampGenerator* makeRampGenerator (std::int64_t rampTimeMs, float initialValue, double sampleRate)
{
    return new RampGenerator (rampTimeMs, initialValue, sampleRate);
}

DecayProcessor* makeDecayProcessor (float decayDb)
{
    return new DecayProcessor (decayDb);
}

PeakDetector* makePeakDetector (std::uint64_t windowSamples)
{
    return new PeakDetector (windowSamples);
}

RmsDetector* makeRmsDetector (std::uint64_t windowSamples)
{
    return new RmsDetector (windowSamples);
}

IBiquadCoefficientGenerator*
makeBiquadCoefficientGenerator (int filterType, double sampleRate, float frequency, float gainDb, float q)
{
    // Translated first, so an unknown number throws before a generator is allocated.
    const auto type = translateFilterType (filterType);
    // The factory is a local that ends with this function, so the generator may use it during
    // construction only.
    const Factory factory;
    return new BiquadCoefficientGenerator (type, sampleRate, frequency, gainDb, q, factory);
}

IBiquadProcessor* makeBiquadProcessor (float b0, float b1, float b2, float a1, float a2)
{
    // The five floats are matched by position, so a swapped pair would compile and give a
    // different filter.
    return new BiquadProcessor ({ b0, b1, b2, a1, a2 });
}

Convolution* makeConvolution (std::uint64_t blockSize, std::uint64_t irLength)
{
    return new Convolution (blockSize, irLength);
}

MidSideToStereoProcessor* makeMidSideToStereoProcessor (std::uint64_t sampleCount)
{
    return new MidSideToStereoProcessor (sampleCount);
}

ModulatedDelayLine* makeModulatedDelayLine (std::uint64_t maxDelaySamples)
{
    return new ModulatedDelayLine (maxDelaySamples);
}

void destroyModulatedDelayLine (ModulatedDelayLine* delayLine) noexcept
{
    // The class has no virtual destructor, so the object must be exactly a ModulatedDelayLine, as
    // makeModulatedDelayLine creates it.
    delete delayLine;
}

void processChannel (IChannelProcessor& processor, float* samples, std::uint64_t count)
{
    processor.process (viewOf (samples, count));
}

void setImpulseResponseFrom (IConvolution& convolution, float* samples, std::uint64_t count)
{
    convolution.setImpulseResponse (viewOf (samples, count));
}

void processStereo (IInPlaceProcessor& processor, float* left, float* right, std::uint64_t count)
{
    float* channels[] = { left, right };
    const kutil::BufferSize size { count, 0 };
    // Memory and buffer both live on the stack: the buffer only borrows the memory object.
    kutil::ExternalAudioBufferMemory<float> memory (2, size, channels);
    // Declared after memory, so it is destroyed first and never outlives the storage it borrows.
    kutil::AudioBuffer<float> buffer (2, size, memory);
    processor.process (buffer);
}

void crossfadeChannels (float* a, float* b, float* control, std::uint64_t count) noexcept
{
    // If one of the three pointers is null, its view is empty and the crossfader returns with a
    // unchanged.
    EqualPowerCrossfader::process (viewOf (a, count), viewOf (b, count), viewOf (control, count));
}

void processDelayLine (ModulatedDelayLine& delayLine, float* block, float* delays, std::uint64_t count) noexcept
{
    delayLine.process (viewOf (block, count), viewOf (delays, count));
}

BiquadCoefficients generateCoefficients (const IBiquadCoefficientGenerator& generator)
{
    return generator.getCoefficients();
}

void applyCoefficients (IBiquadProcessor& processor, float b0, float b1, float b2, float a1, float a2)
{
    processor.setCoefficients ({ b0, b1, b2, a1, a2 });
}

// The static type of the first argument selects between this overload and the generator's: the
// same db value sets a decay here and a filter gain there.
void forwardSetValue (IDecayProcessor& processor, float db)
{
    processor.setDecay (db);
}

void forwardSetValue (IBiquadCoefficientGenerator& generator, float db)
{
    generator.setGain (db);
}

void forwardSetFrequency (IBiquadCoefficientGenerator& generator, float hz)
{
    generator.setFrequency (hz);
}
} // namespace fenvox::kdsp

#pragma once

#include "dsp/BiquadCoefficientGenerator.h"
#include "dsp/BiquadProcessor.h"
#include "dsp/Convolution.h"
#include "dsp/DecayProcessor.h"
#include "dsp/IChannelProcessor.h"
#include "dsp/IConvolution.h"
#include "dsp/IInPlaceProcessor.h"
#include "dsp/MidSideToStereoProcessor.h"
#include "dsp/ModulatedDelayLine.h"
#include "dsp/PeakDetector.h"
#include "dsp/RampGenerator.h"
#include "dsp/RmsDetector.h"

#include <cstdint>

/* Plain functions for the reverb engine. The make functions return new objects through raw owning
   pointers, released through the object's virtual destructor (a delay line through
   destroyModulatedDelayLine). The call wrappers let the engine's plain float arrays reach the
   view-based process operations: they wrap the arrays for one call, copy no samples, keep nothing
   and allocate nothing, so they may run on the audio thread. */
namespace fenvox::kdsp
{
RampGenerator* makeRampGenerator (std::int64_t rampTimeMs, float initialValue, double sampleRate);
DecayProcessor* makeDecayProcessor (float decayDb);
PeakDetector* makePeakDetector (std::uint64_t windowSamples);
RmsDetector* makeRmsDetector (std::uint64_t windowSamples);

/** filterType 0 peak, 1 highpass, 2 lowpass, 3 bandpass, 4 highShelf, 5 lowShelf; any other number
    throws std::out_of_range. */
IBiquadCoefficientGenerator*
makeBiquadCoefficientGenerator (int filterType, double sampleRate, float frequency, float gainDb, float q);
IBiquadProcessor* makeBiquadProcessor (float b0, float b1, float b2, float a1, float a2);
Convolution* makeConvolution (std::uint64_t blockSize, std::uint64_t irLength);
MidSideToStereoProcessor* makeMidSideToStereoProcessor (std::uint64_t sampleCount);
ModulatedDelayLine* makeModulatedDelayLine (std::uint64_t maxDelaySamples);
/** A null pointer is ignored. */
void destroyModulatedDelayLine (ModulatedDelayLine* delayLine) noexcept;

/** process on {samples, count}; a count of 0 (or no samples) gives the empty view {null, 0}. */
void processChannel (IChannelProcessor& processor, float* samples, std::uint64_t count);
void setImpulseResponseFrom (IConvolution& convolution, float* samples, std::uint64_t count);
/** process on a 2-channel buffer of count samples over the two arrays, converted in place. */
void processStereo (IInPlaceProcessor& processor, float* left, float* right, std::uint64_t count);
/** a is input and output. */
void crossfadeChannels (float* a, float* b, float* control, std::uint64_t count) noexcept;
void processDelayLine (ModulatedDelayLine& delayLine, float* block, float* delays, std::uint64_t count) noexcept;
BiquadCoefficients generateCoefficients (const IBiquadCoefficientGenerator& generator);
void applyCoefficients (IBiquadProcessor& processor, float b0, float b1, float b2, float a1, float a2);

/** setDecay of a decay processor. */
void forwardSetValue (IDecayProcessor& processor, float db);
/** setGain of a coefficient generator. */
void forwardSetValue (IBiquadCoefficientGenerator& generator, float db);
void forwardSetFrequency (IBiquadCoefficientGenerator& generator, float hz);
} // namespace fenvox::kdsp

#pragma once

#include "dsp/AlignedSamples.h"

#include <cstdint>
#include <memory>

namespace fenvox::kdsp
{
class IBiquadCoefficientGenerator;
class IBiquadProcessor;
class RampGenerator;
} // namespace fenvox::kdsp

namespace fenvox::reverb::engine
{
/** One equaliser's settings: Hz and dB, and an enable flag of which only the lowest byte counts. */
struct EqSettings
{
    float lowShelfFrequency;
    float lowShelfGain;
    float peakFrequency;
    float peakGain;
    float highShelfFrequency;
    float highShelfGain;
    std::int32_t enabled;
};

/** A three-band equaliser (low shelf, high shelf, peak, q 0.77) with a click-free on/off switch:
    the filtered and the untouched signal are crossfaded linearly over 10 ms. A disabled section
    passes its input bit for bit. Made by makeEqSection, released by freeEqSection. */
struct EqSection
{
    EqSection();
    ~EqSection();

    std::unique_ptr<kdsp::IBiquadCoefficientGenerator> lowShelfGenerator;
    std::unique_ptr<kdsp::IBiquadProcessor> lowShelfProcessor;
    std::unique_ptr<kdsp::IBiquadCoefficientGenerator> peakGenerator;
    std::unique_ptr<kdsp::IBiquadProcessor> peakProcessor;
    std::unique_ptr<kdsp::IBiquadCoefficientGenerator> highShelfGenerator;
    std::unique_ptr<kdsp::IBiquadProcessor> highShelfProcessor;
    std::unique_ptr<kdsp::RampGenerator> bypassRamp;
    std::unique_ptr<kdsp::RampGenerator> processedRamp;
    kdsp::AlignedSamples bypassGains;
    kdsp::AlignedSamples processedGains;
    kdsp::AlignedSamples inputCopy;
    std::uint64_t blockSize = 0;
};

/** Both gain paths start at 0, so a new section fades its active path in. Throws std::bad_alloc. */
EqSection* makeEqSection (double sampleRate, std::uint64_t blockSize, const EqSettings& settings);
/** Frees the record with everything it holds; null is ignored. */
void freeEqSection (EqSection* section) noexcept;

void setEnabled (EqSection& section, std::int32_t enabled) noexcept;
/** The frequency and gain setters retune their filter at once and keep its state. */
void setLowShelfFrequency (EqSection& section, float hz) noexcept;
void setLowShelfGain (EqSection& section, float db) noexcept;
void setPeakFrequency (EqSection& section, float hz) noexcept;
void setPeakGain (EqSection& section, float db) noexcept;
void setHighShelfFrequency (EqSection& section, float hz) noexcept;
void setHighShelfGain (EqSection& section, float db) noexcept;

/** Ends the on/off crossfade under way: the section runs at its switch setting from the next sample on. */
void settle (EqSection& section) noexcept;

/** Equalises count samples in place; count is at most the block size (more are left unchanged). */
void process (EqSection& section, float* block, std::uint64_t count) noexcept;
} // namespace fenvox::reverb::engine

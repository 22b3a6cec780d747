#pragma once

#include <cstdint>

namespace fenvox::kdsp
{
/** 10^(db / 20). */
float dbToGain (float db) noexcept;

/** 20 log10(gain), never below -150 dB: gains at or below 0 (and NaN) give -150. */
float gainToDb (float gain) noexcept;

/** Truncation of ms x sampleRate / 1000. Negative or NaN results give 0, results beyond the
    64-bit range the largest count. */
std::uint64_t msToSamples (double sampleRate, float ms) noexcept;

/** Truncation of samples x 1000 / sampleRate; 0 when that is not a finite number. */
std::int64_t samplesToMs (double sampleRate, std::uint64_t samples) noexcept;

/** The reverb time, in samples, of a reverb with rt60Samples after a fade of decayDb (linear in dB)
    over its irLengthSamples long impulse response. A decay of 0 dB returns rt60Samples. When the
    fade cancels the natural decay (or exceeds it) the reverb never falls by 60 dB and the largest
    count is returned; an undefined result (NaN) gives 0. */
std::uint64_t computeDecayedRt60 (std::uint64_t rt60Samples, std::uint64_t irLengthSamples, float decayDb) noexcept;
} // namespace fenvox::kdsp

#pragma once

#include "plugin/data/ReverbIrData.h"
#include "tools/irsynth/ReverbDesign.h"

#include <cstdint>
#include <vector>

namespace fenvox::irsynth
{
/** Synthesizes the impulse responses of a reverb design, deterministically from a seed.

    first and second are the early reflections of the left and the right input (channel 0 to the
    left output, channel 1 to the right), four different tap patterns. third is the late part, two
    independent noises with the design's frequency-dependent decay, starting at its own time 0 (the
    engine delays it by delayMs). rt60Ms is the T30 of the late part measured at 48 kHz, so it is
    the reverb time that the responses really have. */
class IrSynthesizer
{
public:
    explicit IrSynthesizer (std::uint64_t noiseSeed) noexcept : seed (noiseSeed) {}

    /** The responses of the design at the sample rate; `reverbIndex` keeps the noises of different
        reverbs apart. */
    reverb::ReverbIrData synthesize (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const;

    /** The same at each of the rates, in that order, measuring the reverb time only once. */
    std::vector<reverb::ReverbIrData> synthesize (const ReverbDesign& design, std::uint32_t reverbIndex,
                                                  const std::vector<double>& sampleRates) const;

    /** The rt60Ms that synthesize gives the design: T30 of its late part at kReferenceRate, mean of
        both channels, rounded to whole ms. */
    float measureRt60Ms (const ReverbDesign& design, std::uint32_t reverbIndex) const;

    /** Length of the late part in ms: long enough for the slowest band to fall by 60 dB, within
        0.3 to 6 s. */
    static double lateLengthMs (const ReverbDesign& design) noexcept;

    /** Energy (sum of squares) of each channel of first and second, on average over the four. */
    static double earlyEnergy (const ReverbDesign& design) noexcept;

    /** Energy of each channel of third at the rate, on average over the two; it falls as the rate
        rises, so that the late part sounds equally loud at every rate. */
    static double lateEnergy (const ReverbDesign& design, double sampleRate) noexcept;

    /** Length of each early response in ms. */
    static double earlyLengthMs (const ReverbDesign& design) noexcept;

    static constexpr double kReferenceRate = 48000.0;

private:
    reverb::ReverbIrData synthesizeWithoutRt60 (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const;
    static float rt60Of (const reverb::IrChannelPair& late, double sampleRate);
    reverb::IrChannelPair synthesizeLate (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const;
    reverb::IrChannelPair synthesizeEarly (const ReverbDesign& design, std::uint32_t reverbIndex, std::size_t side, double sampleRate) const;

    std::uint64_t seed;
};
} // namespace fenvox::irsynth

#pragma once

#include "plugin/data/ReverbIrData.h"
#include "tools/irsynth/ReverbDesign.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fenvox::irsynth
{
/** Synthesizes the impulse responses of a reverb design, deterministically from a seed.

    first and second are the early reflections of the left and the right input (channel 0 to the
    left output, channel 1 to the right), four different tap patterns. third is the late part, two
    independent noises with the design's frequency-dependent decay, starting at its own time 0 (the
    engine delays it by delayMs).

    The design's times are heard times at neutral decay (ReverbDesign). The synthesizer aims the
    late part at them, measuring it through the engine at kReferenceRate, and writes the rt60Ms
    that makes the engine's reverb-time read-out at neutral decay show the measured time. */
class IrSynthesizer
{
public:
    explicit IrSynthesizer (std::uint64_t noiseSeed) noexcept : seed (noiseSeed) {}

    /** The responses of the design at the sample rate; `reverbIndex` keeps the noises of different
        reverbs apart. */
    reverb::ReverbIrData synthesize (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const;

    /** The same at each of the rates, in that order, measuring the reverb time only once. */
    std::vector<reverb::ReverbIrData>
    synthesize (const ReverbDesign& design, std::uint32_t reverbIndex, const std::vector<double>& sampleRates) const;

    /** The rt60Ms that synthesize gives the design, rounded to whole ms. */
    float measureRt60Ms (const ReverbDesign& design, std::uint32_t reverbIndex) const;

    /** The design with its band times scaled so that its responses, heard through the engine in
        the default mix at neutral decay, have the design's rt60Ms, and that heard time in ms: the
        design's own once within 0.3 %, else the last measured (a design that cannot reach it). */
    struct Aim
    {
        ReverbDesign design;
        double heardMs = 0.0;
    };
    Aim aim (const ReverbDesign& design, std::uint32_t reverbIndex) const;

    /** Length of the late part in ms: 1.4 times the heard reverb time plus 250 ms, at most 6 s. */
    static double lateLengthMs (const ReverbDesign& design) noexcept;

    /** The band's own reverb time that, with the engine's fade of 60 dB over the late length,
        is heard as heardMs. */
    static double rawRt60Ms (double heardMs, double lateMs) noexcept;

    /** Energy (sum of squares) of each channel of first and second, on average over the four. */
    static double earlyEnergy (const ReverbDesign& design) noexcept;

    /** Energy of each channel of third at the rate, on average over the two; it falls as the rate
        rises, so that the late part sounds equally loud at every rate. */
    static double lateEnergy (const ReverbDesign& design, double sampleRate) noexcept;

    /** Length of each early response in ms. */
    static double earlyLengthMs (const ReverbDesign& design) noexcept;

    static constexpr double kReferenceRate = 48000.0;

private:
    /** Per band that exists at the rate, both channels' band-limited noise with a flat envelope,
        as long as the late part: all of the late part that the band times do not shape. */
    using LateNoise = std::vector<std::array<std::vector<double>, 2>>;

    Aim aimUncached (const ReverbDesign& design, std::uint32_t reverbIndex) const;

    reverb::ReverbIrData synthesizeWithoutRt60 (const ReverbDesign& design,
                                                std::uint32_t reverbIndex,
                                                double sampleRate,
                                                const LateNoise& noise) const;
    LateNoise lateNoise (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const;
    static reverb::IrChannelPair shapeLate (const LateNoise& noise, const ReverbDesign& design, double sampleRate);
    reverb::IrChannelPair
    synthesizeEarly (const ReverbDesign& design, std::uint32_t reverbIndex, std::size_t side, double sampleRate) const;

    std::uint64_t seed;
};
} // namespace fenvox::irsynth

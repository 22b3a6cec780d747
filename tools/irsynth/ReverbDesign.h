#pragma once

#include <array>
#include <string>

namespace fenvox::irsynth
{
/** Number of frequency bands of a late part; their edges are kBandEdgesHz. */
inline constexpr std::size_t kBandCount = 5;

/** Upper edges of the lower bands in Hz; the top band ends at kTopBandEdgeHz. */
inline constexpr std::array<double, kBandCount - 1> kBandEdgesHz { 250.0, 1000.0, 4000.0, 8000.0 };
inline constexpr double kTopBandEdgeHz = 16000.0;

/** Early reflections of one input side: sparse taps between firstMs and lastMs whose density grows
    with the square of time, as the reflections of a room do. */
struct ReflectionPattern
{
    double firstMs = 0.0;
    double lastMs = 0.0;
    int count = 0;
};

/** How one reverb sounds. The late part is a sum of band-limited noises, each decaying with its
    own reverb time; higher bands decay faster.

    Times are what a listener hears at the plug-in's neutral decay, where the engine fades the late
    part by a further 60 dB over its length: rt60Ms is the reverb time of the whole band measured
    through the engine, and bandRt60Ms give the bands' times in proportion, which the synthesizer
    scales together until the whole band meets rt60Ms. */
struct ReverbDesign
{
    std::string name;
    std::string category;
    double rt60Ms = 0.0;
    std::array<double, kBandCount> bandRt60Ms {};
    std::array<double, kBandCount> bandLevelDb {};
    ReflectionPattern early;
    /** Onset of the late part against the early part; the engine's late-onset line holds 130 ms. */
    double delayMs = 0.0;
    /** Trims in dB of the early and the late energy against the synthesizer's reference levels. The
        late part of a short room takes in a drum hit almost whole, and a plate's first reflection
        lands on the dry sound; both need less of that part than a hall to keep the default mix's
        peaks below full scale. */
    double earlyLevelDb = 0.0;
    double lateLevelDb = 0.0;
};

} // namespace fenvox::irsynth

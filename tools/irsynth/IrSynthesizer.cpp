#include "tools/irsynth/IrSynthesizer.h"

#include "tools/irsynth/Biquad.h"
#include "tools/irsynth/EngineReverbTime.h"
#include "tools/irsynth/Pcg32.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <sstream>
#include <string>

namespace fenvox::irsynth
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kLn1000 = 6.907755278982137; // amplitude falls by 60 dB when the exponent reaches this
    constexpr double kPreRollSeconds = 0.02;      // lets the band filters settle before the response starts
    constexpr double kFadeInMs = 5.0;
    // The late part lasts 1.4 times the heard reverb time and 250 ms more, so at neutral decay it
    // ends more than 84 dB down and a short room's slowest band still fits; never more than
    // kLongestLateMs, so the data folder stays small.
    constexpr double kLateLengthPerRt60 = 1.4;
    constexpr double kLateLengthExtraMs = 250.0;
    constexpr double kLongestLateMs = 6000.0;
    // The aim: the whole band's heard reverb time within 0.3 % of the design's, in a few rounds,
    // heard in the plug-in's default balance of early and late parts (the early part shortens it).
    constexpr double kAimTolerance = 0.003;
    constexpr int kAimRounds = 8;
    constexpr float kDefaultEarlyLatePercent = 50.0f;
    // Energy of one response channel at a trim of 0 dB (the late one at kReferenceRate), chosen so
    // that the default mix's wet path is about as loud as its dry path. The late part's bands have
    // equal power, which puts most of its energy below 1 kHz, where music has most of its own; at
    // unit energy the wet path would be about 10 dB above the dry one.
    constexpr double kLateEnergy = 0.0562; // -12.5 dB
    constexpr double kEarlyEnergy = 0.22;  // -6.6 dB
    // First-reflection time of each early path ([input side][output]) relative to the design's.
    constexpr double kFirstTapFactor[2][2] { { 1.0, 1.7 }, { 2.05, 1.35 } };

    enum Role : std::uint64_t
    {
        lateLeft = 0,
        lateRight = 1,
        earlyBase = 2, // + 2 * input side + output channel
    };

    std::uint64_t streamOf (std::uint32_t reverbIndex, std::uint64_t role, std::uint64_t band) noexcept
    {
        return (static_cast<std::uint64_t> (reverbIndex) << 16) | (role << 8) | band;
    }

    /** Band edges stay below 0.45 of the rate, where the filter design holds; a band that starts
        above that does not exist at this rate. */
    double highestEdge (double rate) noexcept
    {
        return 0.45 * rate;
    }

    bool bandExists (std::size_t band, double rate) noexcept
    {
        return band == 0 || kBandEdgesHz[band - 1] < highestEdge (rate);
    }

    std::vector<Biquad> bandFilters (std::size_t band, double rate)
    {
        std::vector<Biquad> filters;
        if (band > 0)
            for (int i = 0; i < 2; ++i)
                filters.push_back (Biquad::highpass (kBandEdgesHz[band - 1], rate));
        const double upper = std::min (band < kBandEdgesHz.size() ? kBandEdgesHz[band] : kTopBandEdgeHz,
                                       highestEdge (rate));
        for (int i = 0; i < 2; ++i)
            filters.push_back (Biquad::lowpass (upper, rate));
        return filters;
    }

    std::size_t samplesFor (double ms, double rate) noexcept
    {
        return static_cast<std::size_t> (std::lround (ms * rate / 1000.0));
    }

    /** Divides band noise by its running RMS (20 ms window). Narrow bands of plain noise swell and
        fade at random, which would make the decay of a short room wander by several percent; with
        a flat envelope the late part decays as designed. */
    void flattenEnvelope (std::vector<double>& band, double rate)
    {
        const auto n = band.size();
        const auto half = std::max<std::size_t> (samplesFor (10.0, rate), 1);
        std::vector<double> cumulative (n + 1, 0.0);
        for (std::size_t i = 0; i < n; ++i)
            cumulative[i + 1] = cumulative[i] + band[i] * band[i];
        for (std::size_t i = 0; i < n; ++i)
        {
            const auto from = i > half ? i - half : 0;
            const auto to = std::min (i + half, n);
            const double meanSquare = (cumulative[to] - cumulative[from]) / static_cast<double> (to - from);
            band[i] = meanSquare > 0.0 ? band[i] / std::sqrt (meanSquare) : 0.0;
        }
    }

    double energyOf (const std::vector<double>& samples) noexcept
    {
        double energy = 0.0;
        for (const auto s : samples)
            energy += s * s;
        return energy;
    }

    std::vector<float> toFloat (const std::vector<double>& samples, double gain)
    {
        std::vector<float> result (samples.size());
        std::transform (samples.begin(), samples.end(), result.begin(),
                        [gain] (double s) { return static_cast<float> (s * gain); });
        return result;
    }
} // namespace

double IrSynthesizer::lateLengthMs (const ReverbDesign& design) noexcept
{
    return std::clamp (design.rt60Ms * kLateLengthPerRt60 + kLateLengthExtraMs, 300.0, kLongestLateMs);
}

double IrSynthesizer::rawRt60Ms (double heardMs, double lateMs) noexcept
{
    // The engine's fade adds 60 dB over the late length to the band's own decay, so the band
    // itself decays by what remains of the heard rate. Bands too slow for the length are held
    // a little faster than the length itself.
    const double heard = std::min (heardMs, lateMs / 1.15);
    return 1.0 / (1.0 / heard - 1.0 / lateMs);
}

double IrSynthesizer::earlyEnergy (const ReverbDesign& design) noexcept
{
    return kEarlyEnergy * std::pow (10.0, design.earlyLevelDb / 10.0);
}

double IrSynthesizer::lateEnergy (const ReverbDesign& design, double sampleRate) noexcept
{
    // The late part ends at kTopBandEdgeHz whatever the rate, so the same level in Hz takes fewer
    // squared samples at a higher rate.
    return kLateEnergy * std::pow (10.0, design.lateLevelDb / 10.0) * kReferenceRate / sampleRate;
}

double IrSynthesizer::earlyLengthMs (const ReverbDesign& design) noexcept
{
    return std::max (design.early.lastMs, design.delayMs) + 5.0;
}

IrSynthesizer::LateNoise
IrSynthesizer::lateNoise (const ReverbDesign& design, std::uint32_t reverbIndex, double rate) const
{
    const auto length = samplesFor (lateLengthMs (design), rate);
    const auto preRoll = static_cast<std::size_t> (kPreRollSeconds * rate);
    LateNoise noise;
    for (std::size_t b = 0; b < kBandCount && bandExists (b, rate); ++b)
    {
        auto& bands = noise.emplace_back();
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            auto& band = bands[channel];
            band.resize (length);
            Pcg32 random (seed, streamOf (reverbIndex, channel == 0 ? lateLeft : lateRight, b));
            auto filters = bandFilters (b, rate);
            for (std::size_t i = 0; i < preRoll + length; ++i)
            {
                double x = random.bipolar();
                for (auto& f : filters)
                    x = f.process (x);
                if (i >= preRoll)
                    band[i - preRoll] = x;
            }
            flattenEnvelope (band, rate);
        }
    }
    return noise;
}

reverb::IrChannelPair IrSynthesizer::shapeLate (const LateNoise& noise, const ReverbDesign& design, double rate)
{
    const double lateMs = lateLengthMs (design);
    const auto length = samplesFor (lateMs, rate);
    const auto fadeIn = samplesFor (kFadeInMs, rate);

    std::array<std::vector<double>, 2> channels { std::vector<double> (length, 0.0),
                                                  std::vector<double> (length, 0.0) };
    std::array<std::vector<double>, 2> bands;
    for (std::size_t b = 0; b < noise.size(); ++b)
    {
        const double gain = std::pow (10.0, design.bandLevelDb[b] / 20.0);
        const double perSample = std::exp (-kLn1000 / (rawRt60Ms (design.bandRt60Ms[b], lateMs) / 1000.0 * rate));
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            bands[channel] = noise[b][channel];
            double envelope = gain;
            for (std::size_t i = 0; i < length; ++i, envelope *= perSample)
                bands[channel][i] *= envelope;
        }

        // Independent narrow-band noises of a short decay still correlate by chance; removing the
        // right band's share of the left one makes the two sides uncorrelated.
        const double shared = std::inner_product (bands[0].begin(), bands[0].end(), bands[1].begin(), 0.0)
                              / energyOf (bands[0]);
        for (std::size_t i = 0; i < length; ++i)
        {
            channels[0][i] += bands[0][i];
            channels[1][i] += bands[1][i] - shared * bands[0][i];
        }
    }

    for (auto& out : channels)
        for (std::size_t i = 0; i < std::min (fadeIn, length); ++i)
            out[i] *= 0.5 - 0.5 * std::cos (kPi * static_cast<double> (i) / static_cast<double> (fadeIn));

    const double gain = std::sqrt (lateEnergy (design, rate)
                                   / (0.5 * (energyOf (channels[0]) + energyOf (channels[1]))));
    return { toFloat (channels[0], gain), toFloat (channels[1], gain) };
}

reverb::IrChannelPair IrSynthesizer::synthesizeEarly (const ReverbDesign& design,
                                                      std::uint32_t reverbIndex,
                                                      std::size_t side,
                                                      double rate) const
{
    const auto length = samplesFor (earlyLengthMs (design), rate);
    std::array<std::vector<double>, 2> channels;
    for (std::size_t output = 0; output < 2; ++output)
    {
        auto& out = channels[output];
        out.assign (length, 0.0);
        const auto role = static_cast<std::uint64_t> (earlyBase + 2 * side + output);
        Pcg32 random (seed, streamOf (reverbIndex, role, 0));

        // The opposite output hears the side later and weaker. Each path's first reflection comes
        // at a time of its own, so that the strongest taps of two paths never coincide and the
        // stereo image stays wide.
        const bool own = output == side;
        const double firstMs = design.early.firstMs * (kFirstTapFactor[side][output] + 0.05 * random.uniform())
                               + (own ? 0.0 : 0.3);
        const double sideGain = own ? 1.0 : 0.7;
        const double spanMs = std::max (design.early.lastMs - firstMs, 0.0);

        for (int tap = 0; tap < design.early.count; ++tap)
        {
            const double ms = tap == 0 ? firstMs : firstMs + spanMs * std::cbrt (random.uniform());
            const double level = (0.5 + 0.5 * random.uniform()) * (random.uniform() < 0.5 ? -1.0 : 1.0);
            const double amplitude = tap == 0 ? sideGain : sideGain * firstMs / ms * level;

            // Split between two samples so the pattern is the same in ms at every rate.
            const double position = ms * rate / 1000.0;
            const auto index = static_cast<std::size_t> (position);
            const double fraction = position - static_cast<double> (index);
            if (index < length)
                out[index] += amplitude * (1.0 - fraction);
            if (index + 1 < length)
                out[index + 1] += amplitude * fraction;
        }
    }
    return { toFloat (channels[0], 1.0), toFloat (channels[1], 1.0) };
}

reverb::ReverbIrData IrSynthesizer::synthesizeWithoutRt60 (const ReverbDesign& design,
                                                           std::uint32_t reverbIndex,
                                                           double sampleRate,
                                                           const LateNoise& noise) const
{
    reverb::ReverbIrData data;
    data.first = synthesizeEarly (design, reverbIndex, 0, sampleRate);
    data.second = synthesizeEarly (design, reverbIndex, 1, sampleRate);

    double energy = 0.0;
    for (const auto* pair : { &data.first, &data.second })
        for (const auto& channel : *pair)
            for (const auto s : channel)
                energy += static_cast<double> (s) * s;
    const auto earlyGain = static_cast<float> (energy > 0.0 ? std::sqrt (4.0 * earlyEnergy (design) / energy) : 0.0);
    for (auto* pair : { &data.first, &data.second })
        for (auto& channel : *pair)
            for (auto& s : channel)
                s *= earlyGain;

    data.third = shapeLate (noise, design, sampleRate);
    data.delayMs = static_cast<float> (design.delayMs);
    return data;
}

IrSynthesizer::Aim IrSynthesizer::aim (const ReverbDesign& design, std::uint32_t reverbIndex) const
{
    // Aiming takes several passes through the engine; a process that writes the same set more
    // than once (a test, a benchmark) aims each reverb once.
    static std::mutex cacheLock;
    static std::map<std::string, Aim> cache;
    std::ostringstream key;
    key << std::hexfloat << seed << ' ' << reverbIndex << ' ' << design.name << '\n'
        << design.category << '\n'
        << design.rt60Ms << ' ' << design.early.firstMs << ' ' << design.early.lastMs << ' ' << design.early.count
        << ' ' << design.delayMs << ' ' << design.earlyLevelDb << ' ' << design.lateLevelDb;
    for (std::size_t b = 0; b < kBandCount; ++b)
        key << ' ' << design.bandRt60Ms[b] << ' ' << design.bandLevelDb[b];
    {
        const std::lock_guard<std::mutex> lock (cacheLock);
        if (const auto found = cache.find (key.str()); found != cache.end())
            return found->second;
    }
    auto result = aimUncached (design, reverbIndex);
    const std::lock_guard<std::mutex> lock (cacheLock);
    cache.emplace (key.str(), result);
    return result;
}

IrSynthesizer::Aim IrSynthesizer::aimUncached (const ReverbDesign& design, std::uint32_t reverbIndex) const
{
    Aim result { design, 0.0 };
    if (design.rt60Ms <= 0.0)
        return result;

    // The late part's noise does not depend on the band times, so every round shapes the same.
    const auto noise = lateNoise (design, reverbIndex, kReferenceRate);
    // Secant steps on log(scale) against log(heard time); the first step assumes proportion.
    double logScale = 0.0, previousLogScale = 0.0, previousLogHeard = 0.0;
    for (int round = 0; round < kAimRounds; ++round)
    {
        for (std::size_t b = 0; b < kBandCount; ++b)
            result.design.bandRt60Ms[b] = design.bandRt60Ms[b] * std::exp (logScale);
        const auto data = synthesizeWithoutRt60 (result.design, reverbIndex, kReferenceRate, noise);
        result.heardMs = EngineReverbTime::measureMs (data, kReferenceRate, kDefaultEarlyLatePercent);
        if (result.heardMs <= 0.0)
            break;
        // Within the tolerance the design's own time stands for the measured one, so that level
        // trims, which move the measure by a hair, leave rt60Ms exactly as it was.
        if (std::abs (result.heardMs / design.rt60Ms - 1.0) < kAimTolerance)
        {
            result.heardMs = design.rt60Ms;
            break;
        }
        const double logHeard = std::log (result.heardMs);
        double slope = 1.0;
        if (round > 0 && logScale != previousLogScale)
            slope = std::clamp ((logHeard - previousLogHeard) / (logScale - previousLogScale), 0.2, 2.0);
        previousLogScale = logScale;
        previousLogHeard = logHeard;
        logScale += std::clamp ((std::log (design.rt60Ms) - logHeard) / slope, -1.0, 1.0);
    }
    return result;
}

float IrSynthesizer::measureRt60Ms (const ReverbDesign& design, std::uint32_t reverbIndex) const
{
    return synthesize (design, reverbIndex, kReferenceRate).rt60Ms;
}

reverb::ReverbIrData
IrSynthesizer::synthesize (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const
{
    return synthesize (design, reverbIndex, std::vector<double> { sampleRate }).front();
}

std::vector<reverb::ReverbIrData> IrSynthesizer::synthesize (const ReverbDesign& design,
                                                             std::uint32_t reverbIndex,
                                                             const std::vector<double>& sampleRates) const
{
    const auto aimed = aim (design, reverbIndex);
    const double lateMs = static_cast<double> (samplesFor (lateLengthMs (aimed.design), kReferenceRate))
                          / kReferenceRate * 1000.0;
    const auto rt60 = static_cast<float> (std::round (EngineReverbTime::rt60ForReadOutMs (aimed.heardMs, lateMs)));

    std::vector<reverb::ReverbIrData> result;
    result.reserve (sampleRates.size());
    for (const auto rate : sampleRates)
    {
        result.push_back (
            synthesizeWithoutRt60 (aimed.design, reverbIndex, rate, lateNoise (aimed.design, reverbIndex, rate)));
        result.back().rt60Ms = rt60;
    }
    return result;
}
} // namespace fenvox::irsynth

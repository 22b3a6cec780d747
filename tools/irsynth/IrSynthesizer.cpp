#include "tools/irsynth/IrSynthesizer.h"

#include "tools/irsynth/DecayAnalysis.h"
#include "tools/irsynth/Pcg32.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fenvox::irsynth
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kLn1000 = 6.907755278982137; // amplitude falls by 60 dB when the exponent reaches this
    constexpr double kPreRollSeconds = 0.02;      // lets the band filters settle before the response starts
    constexpr double kFadeInMs = 5.0;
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

    /** A Butterworth section in double precision; two in a row make a 24 dB/octave band edge. */
    class Biquad
    {
    public:
        static Biquad lowpass (double hz, double rate) { return make (hz, rate, false); }
        static Biquad highpass (double hz, double rate) { return make (hz, rate, true); }

        double process (double x) noexcept
        {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }

    private:
        static Biquad make (double hz, double rate, bool high)
        {
            const double w = 2.0 * kPi * hz / rate;
            const double alpha = std::sin (w) / std::sqrt (2.0);
            const double cosw = std::cos (w);
            const double a0 = 1.0 + alpha;
            Biquad f;
            f.b0 = (high ? (1.0 + cosw) : (1.0 - cosw)) / 2.0 / a0;
            f.b1 = (high ? -(1.0 + cosw) : (1.0 - cosw)) / a0;
            f.b2 = f.b0;
            f.a1 = -2.0 * cosw / a0;
            f.a2 = (1.0 - alpha) / a0;
            return f;
        }

        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double z1 = 0.0, z2 = 0.0;
    };

    /** Band edges stay below 0.45 of the rate, where the filter design holds; a band that starts
        above that does not exist at this rate. */
    double highestEdge (double rate) noexcept { return 0.45 * rate; }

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
        const double upper = std::min (band < kBandEdgesHz.size() ? kBandEdgesHz[band] : kTopBandEdgeHz, highestEdge (rate));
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
    const double slowest = *std::max_element (design.bandRt60Ms.begin(), design.bandRt60Ms.end());
    return std::clamp (slowest * 1.15, 300.0, 6000.0);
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

reverb::IrChannelPair IrSynthesizer::synthesizeLate (const ReverbDesign& design, std::uint32_t reverbIndex, double rate) const
{
    const auto length = samplesFor (lateLengthMs (design), rate);
    const auto preRoll = static_cast<std::size_t> (kPreRollSeconds * rate);
    const auto fadeIn = samplesFor (kFadeInMs, rate);

    std::array<std::vector<double>, 2> channels { std::vector<double> (length, 0.0), std::vector<double> (length, 0.0) };
    std::array<std::vector<double>, 2> bands { std::vector<double> (length), std::vector<double> (length) };
    for (std::size_t b = 0; b < kBandCount && bandExists (b, rate); ++b)
    {
        const double gain = std::pow (10.0, design.bandLevelDb[b] / 20.0);
        const double perSample = std::exp (-kLn1000 / (design.bandRt60Ms[b] / 1000.0 * rate));
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            auto& band = bands[channel];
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
            double envelope = gain;
            for (std::size_t i = 0; i < length; ++i, envelope *= perSample)
                band[i] *= envelope;
        }

        // Independent narrow-band noises of a short decay still correlate by chance; removing the
        // right band's share of the left one makes the two sides uncorrelated.
        const double shared = std::inner_product (bands[0].begin(), bands[0].end(), bands[1].begin(), 0.0) / energyOf (bands[0]);
        for (std::size_t i = 0; i < length; ++i)
        {
            channels[0][i] += bands[0][i];
            channels[1][i] += bands[1][i] - shared * bands[0][i];
        }
    }

    for (auto& out : channels)
        for (std::size_t i = 0; i < std::min (fadeIn, length); ++i)
            out[i] *= 0.5 - 0.5 * std::cos (kPi * static_cast<double> (i) / static_cast<double> (fadeIn));

    const double gain = std::sqrt (lateEnergy (design, rate) / (0.5 * (energyOf (channels[0]) + energyOf (channels[1]))));
    return { toFloat (channels[0], gain), toFloat (channels[1], gain) };
}

reverb::IrChannelPair IrSynthesizer::synthesizeEarly (const ReverbDesign& design, std::uint32_t reverbIndex, std::size_t side, double rate) const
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

reverb::ReverbIrData IrSynthesizer::synthesizeWithoutRt60 (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const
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

    data.third = synthesizeLate (design, reverbIndex, sampleRate);
    data.delayMs = static_cast<float> (design.delayMs);
    return data;
}

float IrSynthesizer::rt60Of (const reverb::IrChannelPair& late, double sampleRate)
{
    const double rt60 = 0.5 * (measureT30Ms (late[0], sampleRate) + measureT30Ms (late[1], sampleRate));
    return static_cast<float> (std::round (rt60));
}

float IrSynthesizer::measureRt60Ms (const ReverbDesign& design, std::uint32_t reverbIndex) const
{
    return rt60Of (synthesizeLate (design, reverbIndex, kReferenceRate), kReferenceRate);
}

reverb::ReverbIrData IrSynthesizer::synthesize (const ReverbDesign& design, std::uint32_t reverbIndex, double sampleRate) const
{
    return synthesize (design, reverbIndex, std::vector<double> { sampleRate }).front();
}

std::vector<reverb::ReverbIrData> IrSynthesizer::synthesize (const ReverbDesign& design, std::uint32_t reverbIndex,
                                                             const std::vector<double>& sampleRates) const
{
    std::vector<reverb::ReverbIrData> result;
    result.reserve (sampleRates.size());
    float rt60 = -1.0f;
    for (const auto rate : sampleRates)
    {
        result.push_back (synthesizeWithoutRt60 (design, reverbIndex, rate));
        if (rate == kReferenceRate)
            rt60 = rt60Of (result.back().third, rate);
    }
    if (rt60 < 0.0f)
        rt60 = measureRt60Ms (design, reverbIndex);
    for (auto& data : result)
        data.rt60Ms = rt60;
    return result;
}
} // namespace fenvox::irsynth

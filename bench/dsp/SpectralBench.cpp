/*
 * Times the code that works on spectra and on source directions: clarity processing, the stereo
 * RMS spectrum, third-order SN3D encoding and VBAP gains. The two spectral benchmarks share one
 * generator of repeatable stereo spectra and count their items in bins. The two directional ones
 * turn the azimuth by one degree per iteration, so that no call repeats the direction of the one
 * before.
 */
#include "dsp/ClarityCore.h"
#include "dsp/Factory.h"
#include "dsp/StereoRmsSpectrum.h"
#include "dsp/hoa/SN3DFormat.h"
#include "dsp/vbap/Algorithm.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace fenvox::kdsp;

namespace
{
void fillSpectra (ComplexBufferSet& spectra)
{
    std::uint32_t seed = 7;
    for (std::uint64_t s = 0; s < spectra.size(); ++s)
        for (std::uint64_t i = 0; i < spectra.get (s).getCount(); ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            // The real part uses the upper 24 bits of the seed and lies from -1 to just below 1;
            // the imaginary part uses the lowest 8 bits and lies from 0 to 255/256.
            spectra.get (s)[i] = { static_cast<float> (seed >> 8) / 8388608.0f - 1.0f,
                                   static_cast<float> (seed & 0xff) / 256.0f };
        }
}

// Bins of one spectrum: block size + 1.
void clarityProcess (benchmark::State& state)
{
    const auto bins = static_cast<std::uint64_t> (state.range (0));
    ClarityCore core (bins, Factory());
    core.setClarity (0.3f);
    ComplexBufferSet spectra (2, bins);
    fillSpectra (spectra);
    for (auto _ : state)
    {
        core.process (spectra);
        benchmark::DoNotOptimize (spectra.get (0).getData());
    }
    state.SetItemsProcessed (state.iterations() * static_cast<std::int64_t> (bins));
}
BENCHMARK (clarityProcess)->Arg (257)->Arg (1025)->Arg (4097);

void stereoRms (benchmark::State& state)
{
    const auto bins = static_cast<std::uint64_t> (state.range (0));
    StereoRmsSpectrum rms (bins);
    ComplexBufferSet spectra (2, bins);
    fillSpectra (spectra);
    std::vector<float> out (bins);
    for (auto _ : state)
    {
        rms.compute (spectra, out.data());
        benchmark::DoNotOptimize (out.data());
    }
    state.SetItemsProcessed (state.iterations() * static_cast<std::int64_t> (bins));
}
BENCHMARK (stereoRms)->Arg (1025);

void sn3dEncodeThirdOrder (benchmark::State& state)
{
    // Order 3 needs (3 + 1) squared = 16 channels.
    hoa::SN3DFormat format (16);
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (format.encode ({ azimuth, 12.0f }).data());
        azimuth += 1.0f;
    }
}
BENCHMARK (sn3dEncodeThirdOrder);

void vbapTriplets (benchmark::State& state)
{
    // 20 triplets of an orthonormal octant layout, repeated: the cost is per matrix evaluated.
    vbap::LoudspeakerSetup setup;
    // Neighbouring triplets overlap by two loudspeakers: the first uses 0, 1, 2 and the last 19,
    // 20, 21. All share the identity matrix, so they differ only in their indices.
    for (std::uint64_t i = 0; i < 20; ++i)
        setup.push_back ({ { i, i + 1, i + 2 }, { 1, 0, 0, 0, 1, 0, 0, 0, 1 } });
    const vbap::Algorithm algorithm (setup);
    float azimuth = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (algorithm.calculateGains (vbap::Direction::fromAngles (azimuth, 20.0f)));
        azimuth += 1.0f;
    }
}
BENCHMARK (vbapTriplets);
} // namespace

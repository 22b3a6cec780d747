// Cost of one channel of convolution per second of audio: ours beside JUCE 7's uniform convolution
// (JUCE's own FFT and FFTW) and zita-convolver, for several block sizes and reverb lengths. The
// peers run in interleaved slices of one second of audio each, and every slice is timed with the
// process CPU clock, so zita-convolver's worker threads are counted too. Each cost is the best
// slice. Then what the deterministic transform plans cost against timed ones, and the
// multiply-accumulate kernels' throughput.
//
//   convolution_bench [--quick | --kernels]
//     --quick: block sizes 64 and 512, 1 s and 6 s only; --kernels: the kernels only
#include "bench/dsp/JuceConvolutionPeer.h"
#include "dsp/AlignedMemory.h"
#include "dsp/ComplexBuffer.h"
#include "dsp/Convolution.h"
#include "dsp/CpuFeatures.h"
#include "dsp/MultiplyAccumulate.h"
#include "dsp/RealDft.h"

#include <fftw3.h>

#include <zita-convolver.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sched.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int rounds = 5;

// Sums the CPU time of all threads in the process. Time spent asleep or waiting does not count, so
// the result can be lower than the elapsed time, or higher when several threads work at once.
double processCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + 1e-9 * static_cast<double> (now.tv_nsec);
}

// The generator is seeded by the caller, so the same seed gives the same samples on each run and
// for each peer.
std::vector<float> noise (std::size_t count, std::uint32_t seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::vector<float> samples (count);
    for (auto& s : samples)
        s = sample (random);
    return samples;
}

// Noise falling by 60 dB over its whole length.
std::vector<float> reverbResponse (double seconds)
{
    const auto length = static_cast<std::size_t> (seconds * sampleRate);
    std::vector<float> response = noise (length, 99);
    // ln(1000) spread over the length makes the last factor about 1/1000, which is -60 dB. For 1 s
    // the step is 6.908 / 48000, about 0.000144 per sample, and the envelope falls from 0.1 to
    // about 0.0001.
    const double perSample = std::log (1000.0) / static_cast<double> (length);
    for (std::size_t i = 0; i < length; ++i)
        response[i] *= static_cast<float> (0.1 * std::exp (-perSample * static_cast<double> (i)));
    return response;
}

// Puts convolutions of unrelated types behind one call that takes one block in and gives one block
// out. The callable holds only a raw pointer to the convolver, so owner must live as long as
// process is used; keeping both in one object ensures that, also when the vector moves its peers.
struct Peer
{
    Peer (std::string nameToUse,
          std::function<void (const float*, float*)> processToUse,
          std::shared_ptr<void> ownerToUse)
        : name (std::move (nameToUse)), process (std::move (processToUse)), owner (std::move (ownerToUse))
    {
    }

    std::string name;
    std::function<void (const float*, float*)> process;
    // A shared_ptr<void> remembers the deleter it was created with, so each convolver is destroyed
    // in its own way although its type is gone here.
    std::shared_ptr<void> owner;
    // Starts at infinity so that the first measured slice always replaces it.
    double bestCost = std::numeric_limits<double>::infinity();
    // Output of round 0 only, kept to compare the peers' results after the timing is done.
    std::vector<float> firstSlice;
};

Peer makeOurs (int n, std::vector<float>& response)
{
    auto convolution = std::make_shared<fenvox::kdsp::Convolution> (static_cast<std::uint64_t> (n), response.size());
    convolution->setImpulseResponse ({ response.data(), response.size() });
    const auto blockSize = static_cast<std::uint64_t> (n);
    return { "ours",
             [c = convolution.get(), blockSize] (const float* in, float* out) {
                 c->process ({ const_cast<float*> (in), blockSize }, { out, blockSize });
             },
             convolution };
}

// Both JUCE flavours export functions with the same signatures, so the types of one flavour's
// functions serve for either. The create call blocks until the response is installed, so the peer
// returned here is ready to be timed.
Peer makeJuce (const char* name,
               decltype (&juceOwnFftCreate) create,
               decltype (&juceOwnFftProcess) process,
               decltype (&juceOwnFftDestroy) destroy,
               int n,
               const std::vector<float>& response)
{
    JucePeer* peer = create (n, response.data(), static_cast<int> (response.size()), sampleRate);
    // The deleter carries the destroy function of the same flavour, so the object is freed by the
    // library that allocated it and not by the other one's JUCE code.
    return { name, [peer, process] (const float* in, float* out) { process (peer, in, out); },
             std::shared_ptr<void> (peer, [destroy] (void* p) { destroy (static_cast<JucePeer*> (p)); }) };
}

struct Zita
{
    Convproc processor;
    int blockSize = 0;

    // The order matters: ask the worker threads to stop, wait until they report that they have,
    // and only then free the buffers they were using. Cleaning up earlier would pull memory from
    // under a running thread.
    ~Zita()
    {
        processor.stop_process();
        while (! processor.check_stop())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        processor.cleanup();
    }
};

Peer makeZita (int n, std::vector<float>& response)
{
    auto zita = std::make_shared<Zita>();
    zita->blockSize = n;
    zita->processor.set_options (Convproc::OPT_FFTW_MEASURE);
    // Configure, load the response, start the threads: each step needs the one before, and the ||
    // chain stops at the first that returns non-zero. Quantum and smallest partition are both n,
    // so one process call consumes and yields one block, while MAXPART lets later partitions grow
    // larger.
    if (zita->processor.configure (1, 1, static_cast<uint32_t> (response.size()), static_cast<uint32_t> (n),
                                   static_cast<uint32_t> (n), Convproc::MAXPART, 0.0f)
            != 0
        || zita->processor.impdata_create (0, 0, 1, response.data(), 0, static_cast<int32_t> (response.size())) != 0
        || zita->processor.start_process (0, SCHED_OTHER) != 0)
    {
        std::fprintf (stderr, "zita-convolver could not be set up for N %d\n", n);
        std::exit (1);
    }
    return { "zita-convolver",
             [z = zita.get()] (const float* in, float* out) {
                 std::memcpy (z->processor.inpdata (0), in, static_cast<std::size_t> (z->blockSize) * sizeof (float));
                 // Passing true makes the call wait for the worker threads' partitions, so that
                 // the output is complete even though the blocks arrive much faster than real
                 // time.
                 z->processor.process (true);
                 std::memcpy (out, z->processor.outdata (0), static_cast<std::size_t> (z->blockSize) * sizeof (float));
             },
             zita };
}

// Root of the error energy over the reference energy: an output that is 1 % too loud throughout
// gives 0.01. The first vector must be at least as long as the reference, and the reference must
// not be silent, since its energy is the divisor.
double relativeDifference (const std::vector<float>& a, const std::vector<float>& reference)
{
    double error = 0.0, energy = 0.0;
    for (std::size_t i = 0; i < reference.size(); ++i)
    {
        error += (static_cast<double> (a[i]) - reference[i]) * (static_cast<double> (a[i]) - reference[i]);
        energy += static_cast<double> (reference[i]) * reference[i];
    }
    return std::sqrt (error / energy);
}

// Builds the four peers for one block size and length, times them in turns and prints one row
// each. The two entries of worstRatios are carried from case to case and hold the smallest ratio
// seen for each JUCE flavour.
void runCase (int n, double seconds, std::vector<double>& worstRatios)
{
    std::vector<float> response = reverbResponse (seconds);
    std::vector<Peer> peers;
    // zita-convolver plans by measuring; forgetting that wisdom keeps ours on its estimated plans.
    fftwf_forget_wisdom();
    // JUCE builds its engines on its own thread; each peer is complete before the next is made,
    // so no two FFTW planners ever run at once.
    const auto buildStart = std::chrono::steady_clock::now();
    // The order of the peers is relied on below: index 0 is the reference for cost and output, 1
    // and 2 are the JUCE flavours that feed worstRatios, and 3 is zita-convolver.
    peers.push_back (makeOurs (n, response));
    const double buildMs =
        std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - buildStart).count();
    peers.push_back (
        makeJuce ("JUCE, own FFT", &juceOwnFftCreate, &juceOwnFftProcess, &juceOwnFftDestroy, n, response));
    peers.push_back (makeJuce ("JUCE, FFTW", &juceFftwCreate, &juceFftwProcess, &juceFftwDestroy, n, response));
    peers.push_back (makeZita (n, response));

    // Whole blocks only: N = 64 gives 750 blocks, exactly one second, but N = 1024 gives 46 blocks
    // or 47104 samples. That is why the cost is divided by the slice's true length, here about
    // 0.981 s, and not by 1.
    const int blocksPerSlice = static_cast<int> (sampleRate) / n;
    const std::vector<float> input = noise (static_cast<std::size_t> (blocksPerSlice * n), 7);
    std::vector<float> output (input.size());
    const double sliceSeconds = static_cast<double> (blocksPerSlice * n) / sampleRate;

    // Rounds are the outer loop so that the peers take turns, and a slow spell of the machine does
    // not fall on one of them alone. The convolvers keep their history from round to round; they
    // are not rebuilt or reset in between.
    for (int round = 0; round < rounds; ++round)
        for (auto& peer : peers)
        {
            const double start = processCpuSeconds();
            for (int b = 0; b < blocksPerSlice; ++b)
                peer.process (input.data() + b * n, output.data() + b * n);
            const double cost = (processCpuSeconds() - start) / sliceSeconds;
            peer.bestCost = std::min (peer.bestCost, cost);
            // Only in round 0 do all peers start without earlier input, so only those outputs are
            // comparable. The copy is made after the clock was read, and before the next peer
            // overwrites the shared output buffer.
            if (round == 0)
                peer.firstSlice = output;
        }

    const double ours = peers[0].bestCost;
    for (std::size_t i = 0; i < peers.size(); ++i)
    {
        const Peer& peer = peers[i];
        std::printf ("%6d %6.0f s  %-16s %10.5f %8.2f", n, seconds, peer.name.c_str(), peer.bestCost,
                     peer.bestCost / ours);
        if (i == 0)
            std::printf ("   (built in %.1f ms)", buildMs);
        else
        {
            std::printf ("   %.1e", relativeDifference (peer.firstSlice, peers[0].firstSlice));
            // The ratio is JUCE's cost over ours, so the minimum is the case where our lead is
            // smallest. zita-convolver, at index 3, is printed but left out of the summary.
            if (i < 3)
                worstRatios[i - 1] = std::min (worstRatios[i - 1], peer.bestCost / ours);
        }
        std::printf ("\n");
    }
    std::fflush (stdout);
}

// Measures one kernel the way a partitioned convolution uses it: many pairs of spectra are
// multiplied and summed into a single accumulator. The best of seven repeats is returned, in 10^9
// floating-point operations per second.
double kernelGflops (fenvox::kdsp::MultiplyAccumulateKernel kernel, std::uint64_t bins, std::uint64_t spectra)
{
    using fenvox::kdsp::ComplexBuffer;
    std::vector<ComplexBuffer> a, b;
    std::mt19937 random (1);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    for (std::uint64_t s = 0; s < spectra; ++s)
    {
        a.emplace_back (bins);
        b.emplace_back (bins);
        for (std::uint64_t i = 0; i < bins; ++i)
        {
            a.back()[i] = { value (random), value (random) };
            b.back()[i] = { value (random), value (random) };
        }
    }
    ComplexBuffer accumulator (bins);
    // Aims at about 10^8 operations per repeat whatever the shape: 65 x 64 values take 33280
    // operations a pass and get 3004 passes, 513 x 563 get 43. The max keeps at least one pass for
    // very large shapes.
    const std::uint64_t passes = std::max<std::uint64_t> (1, 100000000 / (bins * spectra * 8));
    double best = 0.0;
    for (int repeat = 0; repeat < 7; ++repeat)
    {
        const auto start = std::chrono::steady_clock::now();
        for (std::uint64_t p = 0; p < passes; ++p)
        {
            // Clearing starts each pass from zero, so the sums do not grow with the number of
            // passes. It is inside the timed part and weighs more when there are few spectra, as
            // with 1025 x 4.
            accumulator.clear();
            for (std::uint64_t s = 0; s < spectra; ++s)
                kernel (a[s].getData(), b[s].getData(), accumulator.getData(), bins);
        }
        const double elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        // A complex product takes four multiplications and two additions, and adding it to the
        // accumulator takes two more, hence 8 per value.
        best = std::max (best, 8.0 * static_cast<double> (bins * spectra * passes) / elapsed * 1e-9);
    }
    // The volatile read uses a result of the loops, so the compiler cannot drop the work as
    // unused.
    volatile float sink = accumulator[bins / 2].re;
    (void) sink;
    return best;
}

void runConvolutions (bool quick)
{
    const std::vector<int> blockSizes = quick ? std::vector<int> { 64, 512 }
                                              : std::vector<int> { 64, 128, 256, 512, 1024 };
    const std::vector<double> lengths = quick ? std::vector<double> { 1.0, 6.0 }
                                              : std::vector<double> { 1.0, 3.0, 6.0 };
    std::printf ("CPU seconds per second of 48 kHz audio, one channel (best of %d interleaved 1 s slices);\n"
                 "ratio = peer's cost / ours; diff = relative RMS difference of the peer's output to ours.\n\n",
                 rounds);
    std::printf ("%6s %8s  %-16s %10s %8s   %s\n", "N", "IR", "convolution", "CPU s/s", "ratio", "diff");
    // One slot per JUCE flavour, starting at infinity so that the first case sets it.
    std::vector<double> worstRatios (2, std::numeric_limits<double>::infinity());
    for (const int n : blockSizes)
        for (const double seconds : lengths)
            runCase (n, seconds, worstRatios);
    // The stored ratios are peer over ours, so they are inverted here: a smallest ratio of 4 is
    // printed as 0.250. Values below 1 mean ours was cheaper in every case.
    std::printf ("\nours / JUCE at worst: %.3f (own FFT), %.3f (FFTW)\n\n", 1.0 / worstRatios[0], 1.0 / worstRatios[1]);
}

/** Best time in ns of one forward and one backward transform of `length`. */
template <typename Forward, typename Backward>
double transformPairNs (Forward&& forward, Backward&& backward)
{
    double best = std::numeric_limits<double>::infinity();
    for (int repeat = 0; repeat < 7; ++repeat)
    {
        // Averaging over 2000 pairs makes the clock's own cost and resolution negligible; taking
        // the best of seven repeats then discards those that were interrupted.
        constexpr int pairs = 2000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < pairs; ++i)
        {
            forward();
            backward();
        }
        best = std::min (
            best, std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count() / pairs);
    }
    return best;
}

// The convolution plans its transforms by FFTW's estimate, so that every process renders the same
// bytes. Here each transform pair (one forward, one backward per block and convolution) with the
// estimated plan beside a measured plan of the same problem, and the difference as a share of one
// block of a 3 s convolution.
void printPlanningCost (bool quick)
{
    using namespace fenvox::kdsp;
    std::printf ("transform pair per block (forward + backward, 2N points), estimated vs measured plan;\n"
                 "extra = (estimated - measured) / one block of a 3 s convolution\n");
    std::printf ("%6s %14s %14s %8s %14s %8s\n", "N", "estimated ns", "measured ns", "ratio", "3 s block ns", "extra");
    const std::vector<int> blockSizes = quick ? std::vector<int> { 64, 512 }
                                              : std::vector<int> { 64, 128, 256, 512, 1024 };
    for (const int n : blockSizes)
    {
        // A block of N needs a transform of 2N real points, which has N + 1 complex bins: for N =
        // 64, 128 points and 65 bins.
        const auto length = static_cast<std::uint64_t> (2 * n);
        auto* time = static_cast<float*> (allocateAlignedZeroed (length * sizeof (float)));
        auto* spectrum = static_cast<Complex*> (allocateAlignedZeroed ((length / 2 + 1) * sizeof (Complex)));
        // The measured backward plan is made for spectrum but run on scratch. FFTW allows that
        // only if both arrays are aligned alike, so both come from the same allocator.
        auto* scratch = static_cast<Complex*> (allocateAlignedZeroed ((length / 2 + 1) * sizeof (Complex)));

        // Wisdom from earlier planning would let an estimated plan reuse a measured one and hide
        // the difference sought here. For the same reason the estimated plan is made before the
        // measured ones.
        fftwf_forget_wisdom();
        std::unique_ptr<RealDft, RealDftDeleter> estimated (makeRealDft (length));
        auto* fftwSpectrum = reinterpret_cast<fftwf_complex*> (spectrum);
        fftwf_plan measuredForward = fftwf_plan_dft_r2c_1d (2 * n, time, fftwSpectrum,
                                                            FFTW_MEASURE | FFTW_PRESERVE_INPUT);
        fftwf_plan measuredBackward = fftwf_plan_dft_c2r_1d (2 * n, fftwSpectrum, time,
                                                             FFTW_MEASURE | FFTW_DESTROY_INPUT);
        fftwf_forget_wisdom(); // later estimated plans must not pick up what was measured here

        const auto signal = noise (length, 3);
        // The signal goes in only now because planning with FFTW_MEASURE overwrites the arrays it
        // is given.
        std::memcpy (time, signal.data(), length * sizeof (float));
        const double estimatedNs = transformPairNs ([&] { runForwardDft (estimated.get(), time, spectrum); },
                                                    [&] {
                                                        // The same copies are timed for both kinds of plan.
                                                        // They cancel out in the difference, but pull the
                                                        // printed ratio towards 1.
                                                        std::memcpy (scratch, spectrum,
                                                                     (length / 2 + 1) * sizeof (Complex));
                                                        runBackwardDft (estimated.get(), scratch, time);
                                                        std::memcpy (time, signal.data(), length * sizeof (float));
                                                    });
        const double measuredNs = transformPairNs (
            [&] { fftwf_execute_dft_r2c (measuredForward, time, fftwSpectrum); },
            [&] {
                std::memcpy (scratch, spectrum, (length / 2 + 1) * sizeof (Complex));
                fftwf_execute_dft_c2r (measuredBackward, reinterpret_cast<fftwf_complex*> (scratch), time);
                // FFTW's backward transform is not normalised and returns the signal times 2N.
                // Without this refill the values would grow by 128 per pair at N = 64 and overflow
                // a float after fewer than 20 pairs.
                std::memcpy (time, signal.data(), length * sizeof (float));
            });
        fftwf_destroy_plan (measuredForward);
        fftwf_destroy_plan (measuredBackward);
        freeAligned (scratch);
        freeAligned (spectrum);
        freeAligned (time);

        std::vector<float> response = reverbResponse (3.0);
        Convolution convolution (static_cast<std::uint64_t> (n), response.size());
        convolution.setImpulseResponse ({ response.data(), response.size() });
        std::vector<float> block = noise (static_cast<std::size_t> (n), 5);
        const int blocks = static_cast<int> (sampleRate) / n;
        double blockNs = std::numeric_limits<double>::infinity();
        for (int repeat = 0; repeat < 3; ++repeat)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int b = 0; b < blocks; ++b)
                convolution.process ({ block.data(), block.size() });
            // The mean over about one second of blocks, best of three, gives the time one block
            // takes, against which the planning cost is weighed.
            blockNs = std::min (
                blockNs,
                std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count() / blocks);
        }
        // The last column is a percentage: 1200 ns against 1000 ns with a block of 20000 ns gives
        // 1.0 %. It is negative if the estimated plan turns out faster.
        std::printf ("%6d %14.0f %14.0f %8.2f %14.0f %7.1f %%\n", n, estimatedNs, measuredNs, estimatedNs / measuredNs,
                     blockNs, 100.0 * (estimatedNs - measuredNs) / blockNs);
    }
    std::printf ("\n");
    std::fflush (stdout);
}

void printKernelThroughput()
{
    // The selected kernel is recognised by its address, and any kernel other than the AVX one is
    // shown as SSE.
    std::printf ("multiply-accumulate, GFLOP/s (8 flops per complex value); chosen kernel: %s\n",
                 fenvox::kdsp::getMultiplyAccumulateKernel() == &fenvox::kdsp::multiplyAccumulateSpectraAvx ? "AVX"
                                                                                                            : "SSE");
    std::printf ("%28s %8s %8s\n", "values x spectra", "AVX", "SSE");
    // The first number of each shape is a block size plus 1. The first three hold nearly the same
    // number of values (4160, 4112 and 4100) split differently; the last two match a 6 s response,
    // as 288000 samples make 4500 blocks of 64 or 563 blocks of 512, rounded up.
    const std::pair<std::uint64_t, std::uint64_t> shapes[] = {
        { 65, 64 }, { 257, 16 }, { 1025, 4 }, { 65, 4500 }, { 513, 563 }
    };
    for (const auto& [bins, spectra] : shapes)
    {
        // The AVX kernel must not run on a CPU without AVX, where it would stop on an illegal
        // instruction; a printed 0.0 means it was not measured.
        const double avx = fenvox::kdsp::cpuHasUsableAvx
                               ? kernelGflops (&fenvox::kdsp::multiplyAccumulateSpectraAvx, bins, spectra)
                               : 0.0;
        const double sse = kernelGflops (&fenvox::kdsp::multiplyAccumulateSpectraSse, bins, spectra);
        std::printf ("%18llu x %-7llu %8.1f %8.1f\n", static_cast<unsigned long long> (bins),
                     static_cast<unsigned long long> (spectra), avx, sse);
    }
}
} // namespace

// Only the first argument is looked at, so the two options cannot be combined, and an unknown one
// gives the full run.
int main (int argc, char** argv)
{
    const bool quick = argc > 1 && std::strcmp (argv[1], "--quick") == 0;
    const bool kernelsOnly = argc > 1 && std::strcmp (argv[1], "--kernels") == 0;
    if (! kernelsOnly)
    {
        runConvolutions (quick);
        printPlanningCost (quick);
    }
    printKernelThroughput();
    return 0;
}

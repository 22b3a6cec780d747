/*
 * Runs the whole reverb: host audio enters through process, is cleared of non-finite samples and
 * reaches processBlock in fixed blocks through blockFifo. There the input gain and input meter
 * come first, then the shared late stage, then one chain per output channel, which takes the dry
 * input and the late signal, and last the output meter. Decay and size also re-shape the late
 * response: at once during set-up, afterwards a few partitions per block through advanceShaping.
 * Meter levels are shared with readers under spin locks, and the decay total through an atomic.
 */
#include "plugin/engine/Engine.h"

#include "dsp/DecayProcessor.h"
#include "dsp/MakeFunctions.h"
#include "dsp/PeakDetector.h"
#include "dsp/RampGenerator.h"
#include "dsp/RmsDetector.h"
#include "dsp/Units.h"
#include "plugin/data/ReverbDataLoading.h"
#include "plugin/engine/BuildStopScope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace fenvox::reverb::engine
{
namespace
{
    constexpr std::int64_t inputRampMs = 10;
    constexpr float peakWindowMs = 1000.0f;
    constexpr float rmsWindowMs = 75.0f;
    constexpr float reprocessIntervalMs = 50.0f;
    constexpr float silentDb = -150.0f;
    // The decay total when decay and size are both at 100 percent; setDecay and setSize add their
    // offsets to it.
    constexpr float neutralDecayDb = -60.0f;
    constexpr float lateOnsetLimitMs = 130.0f;

    void padTo (std::vector<float>& response, std::size_t length)
    {
        response.resize (length, 0.0f);
    }

    // Infinity and NaN are the floats whose exponent bits are all set; 1.0f, for example, has
    // 0x3f800000 and passes. A test on the bits also holds under fast-math options, where the
    // compiler may assume that NaN does not occur.
    bool isNonFinite (float sample) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &sample, sizeof bits);
        return (bits & 0x7f800000u) == 0x7f800000u;
    }

    /** Replaces NaN and infinite samples with silence. One NaN would otherwise stay in every
        filter state, delay line and convolution store it reaches, and turn all later output into
        NaN. The first pass only tests exponent bits, which vectorises; the second runs only for
        a channel that holds such a sample. */
    void silenceNonFinite (float* samples, std::uint64_t count) noexcept
    {
        bool found = false;
        for (std::uint64_t i = 0; i < count; ++i)
            found |= isNonFinite (samples[i]);
        if (! found)
            return;
        for (std::uint64_t i = 0; i < count; ++i)
            if (isNonFinite (samples[i]))
                samples[i] = 0.0f;
    }

    /** The chains take one length for all four early responses and the late stage one for both
        late responses; a file that breaks that gets its shorter (or missing) responses padded. */
    ReverbIrData padResponses (ReverbIrData d)
    {
        // The chains are given the length of first[0] or second[0] together with bare pointers, so
        // a shorter response would be read past its end without this padding.
        const auto earlyLength = std::max (
            { d.first[0].size(), d.first[1].size(), d.second[0].size(), d.second[1].size() });
        for (auto* pair : { &d.first, &d.second })
            for (auto& response : *pair)
                padTo (response, earlyLength);

        const auto lateLength = std::max (d.third[0].size(), d.third[1].size());
        for (auto& response : d.third)
            padTo (response, lateLength);
        return d;
    }

    // Called from the initialiser list, so a block size of 0 throws before the constructor's body
    // divides by it.
    double requireBlockSize (double sampleRate, std::uint64_t blockSize)
    {
        if (blockSize == 0)
            throw std::invalid_argument ("Engine: block size must be at least 1");
        return sampleRate;
    }

    std::array<float, 4> silentLevels() noexcept
    {
        return { silentDb, silentDb, silentDb, silentDb };
    }
} // namespace

Engine::Engine (double sr, std::uint64_t blockSize, const std::string& path)
    : Engine (sr, blockSize, readNlirData (path, sr))
{
}

namespace
{
    // Between the steps of a build: reading the file, and setting up each chain and the late stage.
    ReverbIrData readBeforeStopCheck (ReverbIrData d)
    {
        BuildStopScope::throwIfStopped();
        return d;
    }
} // namespace

// The block functions capture this, so the engine must stay at its address once built.
// latestShapingDecay starts as NaN, which equals no total, so the first updateDecay sees a change
// and shapes the response.
Engine::Engine (double sr, std::uint64_t blockSize, ReverbIrData irData)
    : data (padResponses (readBeforeStopCheck (std::move (irData)))),
      sampleRate (requireBlockSize (sr, blockSize)),
      peakWindow (kdsp::msToSamples (sr, peakWindowMs)),
      rmsWindow (kdsp::msToSamples (sr, rmsWindowMs)),
      inputGainRamp (kdsp::makeRampGenerator (inputRampMs, 1.0f, sr)),
      inputGains (blockSize),
      decayProcessor (std::make_unique<kdsp::DecayProcessor> (0.0f)),
      lateWorkCopies { std::vector<float> (data.third[0].size()), std::vector<float> (data.third[0].size()) },
      leftCopy (blockSize),
      rightCopy (blockSize),
      secondLeftCopy (blockSize),
      secondRightCopy (blockSize),
      inputLevels (silentLevels()),
      outputLevels (silentLevels()),
      blockFifo (
          blockSize,
          [this] (float* const* channels, std::uint64_t count) { processBlock (channels, count); },
          [this] (std::uint64_t count) { advanceShaping (count); }),
      reprocessLimit (kdsp::msToSamples (sr, reprocessIntervalMs)),
      latestShapingDecay (std::numeric_limits<float>::quiet_NaN())
{
    const auto settings = makeDefaultChannelSettings();
    BuildStopScope::throwIfStopped();
    leftChain.reset (makeReverbChannel (sr, blockSize, data.first[0].size(), settings));
    BuildStopScope::throwIfStopped();
    rightChain.reset (makeReverbChannel (sr, blockSize, data.first[0].size(), settings));
    forBothChains ([this] (ReverbChannel& chain) { engine::setLateOnsetDelay (chain, data.delayMs); });
    // Each chain convolves its own input with its own response and the other input with the cross one.
    BuildStopScope::throwIfStopped();
    setImpulseResponses (*leftChain, data.first[0].data(), data.second[0].data(), data.second[0].size());
    BuildStopScope::throwIfStopped();
    // The own response of the right chain comes from second and its cross response from first, the
    // reverse of the left chain: first holds the responses to the left input and second those to
    // the right input.
    setImpulseResponses (*rightChain, data.second[1].data(), data.first[1].data(), data.second[1].size());

    BuildStopScope::throwIfStopped();
    lateStage.reset (makeLateReverbStage (sr, blockSize, data.third[0].size(), 50.0f, 0.0f));
    BuildStopScope::throwIfStopped();
    // A re-shaping is spread evenly over the blocks of one interval, less the blocks the late
    // stage takes to switch over to it, so that it sounds in full when the next one may start;
    // the first change after the build may start at once.
    const auto intervalBlocks = std::max<std::uint64_t> (1, (reprocessLimit + blockSize - 1) / blockSize);
    const auto switchBlocks = getSwitchBlockCount (*lateStage);
    // At least 1, as the next division needs it, and compared first because the unsigned
    // subtraction would wrap. At 48 kHz with blocks of 512, 50 ms is 2400 samples or 5 blocks; if
    // the switch takes 1 of them, 4 remain, and 100 partitions need 25 per block.
    const auto stagingBlocks = intervalBlocks > switchBlocks ? intervalBlocks - switchBlocks : 1;
    const auto partitions = getPartitionCount (*lateStage);
    partitionsPerBlock = (partitions + stagingBlocks - 1) / stagingBlocks;
    samplesElapsed = reprocessLimit;

    for (auto& detector : peakDetectors)
        detector.reset (kdsp::makePeakDetector (peakWindow));
    for (auto& detector : rmsDetectors)
        detector.reset (kdsp::makeRmsDetector (rmsWindow));

    // These setters reach into the chains and the late stage, so they come after all of these are
    // built. Decay and size at 100 percent each add 0, which gives a total of -60 dB.
    setInputLevel (0.0f);
    setOutputLevel (0.0f);
    setDecay (100.0f);
    setSize (100.0f);
}

Engine::~Engine() = default;

template <typename Setter>
void Engine::forBothChains (Setter&& setter)
{
    setter (*leftChain);
    setter (*rightChain);
}

// The member pointer eq picks the early, late or wet section, so one body serves all EQ setters
// and keeps the left and right chains on equal settings.
template <typename Value>
void Engine::forBothEqs (std::unique_ptr<EqSection> ReverbChannel::*eq,
                         void (*setter) (EqSection&, Value) noexcept,
                         Value value)
{
    setter (*((*leftChain).*eq), value);
    setter (*((*rightChain).*eq), value);
}

// Copies the levels under the lock and builds the result after it, so that measure, which takes
// the same lock on the audio path, waits for no more than a copy of four floats. The order is the
// one measure writes: left RMS, left peak, right RMS, right peak.
std::pair<Level, Level> Engine::readLevels (SpinLock& lock, const std::array<float, 4>& levels) const noexcept
{
    std::array<float, 4> copy;
    {
        SpinLockGuard guard (lock);
        copy = levels;
    }
    return { Level { copy[0], copy[1] }, Level { copy[2], copy[3] } };
}

std::pair<Level, Level> Engine::getInputLevels() const
{
    return readLevels (inputMeterLock, inputLevels);
}

std::pair<Level, Level> Engine::getOutputLevels() const
{
    return readLevels (outputMeterLock, outputLevels);
}

// Turns the file's reverb time into samples, adjusts it for the current decay total and late
// response length, and returns seconds. It uses the requested total, so the value can run ahead of
// a shaping still under way.
float Engine::getRt60() const
{
    const auto rt = kdsp::msToSamples (sampleRate, data.rt60Ms);
    const auto decayed = kdsp::computeDecayedRt60 (rt, data.third[0].size(), decayTotal.load());
    return static_cast<float> (kdsp::samplesToMs (sampleRate, decayed)) / 1000.0f;
}

double Engine::getTailLengthSeconds() const
{
    // The late-onset line holds at most lateOnsetLimitMs, so a longer delay of a file is cut there.
    const float onsetMs = std::clamp (std::isfinite (data.delayMs) ? data.delayMs : 0.0f, 0.0f, lateOnsetLimitMs);
    const auto late = kdsp::msToSamples (sampleRate, onsetMs) + data.third[0].size();
    // Early and late parts overlap in time, so the longer one counts, not their sum; without a
    // late response the onset adds nothing. At 48 kHz a delay of 200 ms is cut to 130 ms or 6240
    // samples, and with 96000 late samples the tail is 2.13 s.
    const auto longest = std::max<std::uint64_t> (data.first[0].size(), data.third[0].empty() ? 0 : late);
    return static_cast<double> (longest) / sampleRate;
}

void Engine::setInputLevel (float db)
{
    inputGainRamp->setTarget (kdsp::dbToGain (db));
}

void Engine::setPreDelay (float ms)
{
    forBothChains ([ms] (ReverbChannel& chain) { engine::setPreDelay (chain, ms); });
}

void Engine::setStereoWidth (float width)
{
    engine::setStereoWidth (*lateStage, width);
}

void Engine::setDryWet (float percent)
{
    forBothChains ([percent] (ReverbChannel& chain) { engine::setDryWet (chain, percent); });
}

void Engine::setEarlyLate (float percent)
{
    engine::setEarlyLate (*lateStage, percent);
    forBothChains ([percent] (ReverbChannel& chain) { engine::setEarlyLate (chain, percent); });
}

// Maps percent to an offset in dB, with a different slope on each side of 100: 50 percent gives
// -75 * 0.8 = -60 and a total of -120 dB at neutral size, 150 percent gives 75 * 0.55 = 41.25 and
// a total of -18.75 dB.
void Engine::setDecay (float percent)
{
    float d = (percent - 100.0f) * 1.5f;
    d *= d < 0.0f ? 0.8f : 0.55f;
    decayPart = d;
    updateDecay();
}

void Engine::setSize (float percent)
{
    forBothChains ([percent] (ReverbChannel& chain) { engine::setSize (chain, percent); });
    float s = (percent - 100.0f) * 0.5f;
    s *= s < 0.0f ? 0.5f : 0.68f;
    sizePart = s;
    updateDecay();
}

void Engine::setDistance (float distance)
{
    forBothChains ([distance] (ReverbChannel& chain) { engine::setDistance (chain, distance); });
}

void Engine::setEarlyEqEnabled (std::int32_t enabled)
{
    forBothEqs (&ReverbChannel::earlyEq, setEnabled, enabled);
}
void Engine::setEarlyEqLowShelfFrequency (float hz)
{
    forBothEqs (&ReverbChannel::earlyEq, setLowShelfFrequency, hz);
}
void Engine::setEarlyEqLowShelfGain (float db)
{
    forBothEqs (&ReverbChannel::earlyEq, setLowShelfGain, db);
}
void Engine::setEarlyEqPeakFrequency (float hz)
{
    forBothEqs (&ReverbChannel::earlyEq, setPeakFrequency, hz);
}
void Engine::setEarlyEqPeakGain (float db)
{
    forBothEqs (&ReverbChannel::earlyEq, setPeakGain, db);
}
void Engine::setEarlyEqHighShelfFrequency (float hz)
{
    forBothEqs (&ReverbChannel::earlyEq, setHighShelfFrequency, hz);
}
void Engine::setEarlyEqHighShelfGain (float db)
{
    forBothEqs (&ReverbChannel::earlyEq, setHighShelfGain, db);
}

void Engine::setLateEqEnabled (std::int32_t enabled)
{
    forBothEqs (&ReverbChannel::lateEq, setEnabled, enabled);
}
void Engine::setLateEqLowShelfFrequency (float hz)
{
    forBothEqs (&ReverbChannel::lateEq, setLowShelfFrequency, hz);
}
void Engine::setLateEqLowShelfGain (float db)
{
    forBothEqs (&ReverbChannel::lateEq, setLowShelfGain, db);
}
void Engine::setLateEqPeakFrequency (float hz)
{
    forBothEqs (&ReverbChannel::lateEq, setPeakFrequency, hz);
}
void Engine::setLateEqPeakGain (float db)
{
    forBothEqs (&ReverbChannel::lateEq, setPeakGain, db);
}
void Engine::setLateEqHighShelfFrequency (float hz)
{
    forBothEqs (&ReverbChannel::lateEq, setHighShelfFrequency, hz);
}
void Engine::setLateEqHighShelfGain (float db)
{
    forBothEqs (&ReverbChannel::lateEq, setHighShelfGain, db);
}

void Engine::setWetEqEnabled (std::int32_t enabled)
{
    forBothEqs (&ReverbChannel::wetEq, setEnabled, enabled);
}
void Engine::setWetEqLowShelfFrequency (float hz)
{
    forBothEqs (&ReverbChannel::wetEq, setLowShelfFrequency, hz);
}
void Engine::setWetEqLowShelfGain (float db)
{
    forBothEqs (&ReverbChannel::wetEq, setLowShelfGain, db);
}
void Engine::setWetEqPeakFrequency (float hz)
{
    forBothEqs (&ReverbChannel::wetEq, setPeakFrequency, hz);
}
void Engine::setWetEqPeakGain (float db)
{
    forBothEqs (&ReverbChannel::wetEq, setPeakGain, db);
}
void Engine::setWetEqHighShelfFrequency (float hz)
{
    forBothEqs (&ReverbChannel::wetEq, setHighShelfFrequency, hz);
}
void Engine::setWetEqHighShelfGain (float db)
{
    forBothEqs (&ReverbChannel::wetEq, setHighShelfGain, db);
}

void Engine::setOutputLevel (float db)
{
    forBothChains ([db] (ReverbChannel& chain) { engine::setOutputLevel (chain, db); });
}

// From here on a decay or size change is only marked as pending and left to the blocks that
// follow, instead of being shaped in full inside the setter.
void Engine::finishSetUp()
{
    setUpFinished = true;
}

void Engine::process (float* const* channels, std::uint64_t sampleCount, bool bypass)
{
    const SingleCallerCheck::Scope oneThread (processCheck);
    // The first audio ends set-up even without a call to finishSetUp, so a setter no longer shapes
    // a whole response while blocks are running.
    setUpFinished = true;
    // Done under bypass too, since the input is queued either way and a sample queued now may be
    // processed in a later call without bypass.
    silenceNonFinite (channels[0], sampleCount);
    silenceNonFinite (channels[1], sampleCount);
    blockFifo.process (channels, sampleCount, bypass);
}

// The number of blocks from the start of a shaping until it sounds in full: partitions divided by
// partitionsPerBlock, rounded up, plus the switch. 100 partitions at 30 per block take 4 blocks
// before the switch.
std::uint64_t Engine::getShapingBlockCount() const noexcept
{
    const auto partitions = getPartitionCount (*lateStage);
    return (partitions + partitionsPerBlock - 1) / partitionsPerBlock + getSwitchBlockCount (*lateStage);
}

// Called by setDecay and setSize after they store their part. Going back to the total being shaped
// also withdraws a pending change.
void Engine::updateDecay() noexcept
{
    const float total = decayPart + sizePart + neutralDecayDb;
    decayTotal.store (total);
    // A total equal to the one being (or last) shaped needs no new shaping.
    reprocessPending = ! (total == latestShapingDecay);
    if (! setUpFinished && reprocessPending)
    {
        beginShaping (total);
        continueShaping (getPartitionCount (*lateStage));
        reprocessPending = false;
    }
}

// The decay processor keeps one decay for all segments of a pass, so this may run only when no
// shaping is under way; advanceShaping checks that, and updateDecay finishes its pass within the
// same call.
void Engine::beginShaping (float decay) noexcept
{
    decayProcessor->setDecay (decay);
    latestShapingDecay = decay;
    nextPartition = 0;
    shaping = true;
}

// Shapes and stages the next partitions, one block of samples each, and commits after the last.
// Passing the full partition count does the whole response in one call.
void Engine::continueShaping (std::uint64_t partitions) noexcept
{
    const auto partitionCount = getPartitionCount (*lateStage);
    const auto blockSize = blockFifo.getBlockSize();
    const auto length = static_cast<std::uint64_t> (lateWorkCopies[0].size());
    const auto first = nextPartition;
    const auto end = first + std::min (partitions, partitionCount - first);
    // Both ends are cut to the response length, as the last partition may be partly filled: with
    // blocks of 512 and 1300 samples, partition 2 covers 1024 to 1300. A partition beyond the end
    // gives an empty range.
    const auto from = std::min (first * blockSize, length);
    const auto to = std::min (end * blockSize, length);

    for (std::size_t side = 0; side < 2; ++side)
    {
        auto& copy = lateWorkCopies[side];
        // Each pass starts again from the untouched response in data, because the processor works
        // in place and decays would otherwise add up from one change to the next.
        std::copy (data.third[side].begin() + static_cast<std::ptrdiff_t> (from),
                   data.third[side].begin() + static_cast<std::ptrdiff_t> (to),
                   copy.begin() + static_cast<std::ptrdiff_t> (from));
        // The segment's position and the full length go along, so that a response shaped in pieces
        // follows one decay curve.
        decayProcessor->processSegment ({ copy.data() + from, to - from }, from, length);
    }
    stageImpulseResponses (*lateStage, lateWorkCopies[0].data(), lateWorkCopies[1].data(), length, first, end - first);

    nextPartition = end;
    if (nextPartition == partitionCount)
    {
        // Committed only when every partition is staged, so the late stage is not told to switch
        // to a pair that mixes two decays.
        commitStagedImpulseResponses (*lateStage);
        shaping = false;
    }
}

// firstDetector is 0 for the input pair and 2 for the output pair of detectors. The detectors run
// outside the lock, which covers just the final copy, so a meter reader holds up the audio as
// little as possible.
void Engine::measure (float* const* channels,
                      std::uint64_t n,
                      std::size_t firstDetector,
                      SpinLock& lock,
                      std::array<float, 4>& levels) noexcept
{
    std::array<float, 4> measured;
    for (std::size_t side = 0; side < 2; ++side)
    {
        auto& peak = *peakDetectors[firstDetector + side];
        auto& rms = *rmsDetectors[firstDetector + side];
        kdsp::processChannel (peak, channels[side], n);
        kdsp::processChannel (rms, channels[side], n);
        measured[2 * side] = kdsp::gainToDb (rms.getRms());
        measured[2 * side + 1] = kdsp::gainToDb (peak.getPeak());
    }
    SpinLockGuard guard (lock);
    levels = measured;
}

void Engine::settle() noexcept
{
    inputGainRamp->jumpToTarget();
    engine::settle (*lateStage);
    forBothChains ([] (ReverbChannel& chain) { engine::settle (chain); });
}

// Runs once per block, also under bypass, so that a shaping goes on while the reverb is bypassed.
// It starts a pending change only when none is under way and reprocessLimit samples have passed
// since the last start.
void Engine::advanceShaping (std::uint64_t n) noexcept
{
    if (! shaping && reprocessPending && samplesElapsed >= reprocessLimit)
    {
        // Takes the newest total, so several changes made during the wait lead to a single
        // shaping.
        beginShaping (decayTotal.load());
        reprocessPending = false;
        samplesElapsed = 0;
    }
    // Counts the current block as well: with a limit of 2400 and blocks of 512, a start in block 1
    // gives 2560 after block 5, and the next may come in block 6.
    samplesElapsed += n;
    if (shaping)
        continueShaping (partitionsPerBlock);
}

void Engine::processBlock (float* const* channels, std::uint64_t n) noexcept
{
    if (! sounding)
    {
        // The values set so far are where the engine starts, not the end of glides from its
        // construction values.
        settle();
        sounding = true;
    }
    advanceShaping (n);

    float* const left = channels[0];
    float* const right = channels[1];
    // The ramp advances once per block and its gains serve both channels; running it per channel
    // would advance it twice and give left and right different gains.
    kdsp::processChannel (*inputGainRamp, inputGains.data(), n);
    for (std::uint64_t i = 0; i < n; ++i)
    {
        left[i] *= inputGains[i];
        right[i] *= inputGains[i];
    }
    measure (channels, n, 0, inputMeterLock, inputLevels);

    const auto bytes = n * sizeof (float);
    // The chains need the dry input, so it is copied before the late stage overwrites left and
    // right. Each chain gets its own pair of copies because it leaves its output in the first
    // buffer it is given, which would spoil the input of the other.
    std::memcpy (leftCopy.data(), left, bytes);
    std::memcpy (secondLeftCopy.data(), left, bytes);
    std::memcpy (rightCopy.data(), right, bytes);
    std::memcpy (secondRightCopy.data(), right, bytes);

    engine::process (*lateStage, left, right, n);
    // left and right now carry the late signal. The first buffer is the chain's own channel and
    // the second the other one, matching the own and cross responses set in the constructor.
    engine::process (*leftChain, leftCopy.data(), rightCopy.data(), left, n);
    engine::process (*rightChain, secondRightCopy.data(), secondLeftCopy.data(), right, n);

    std::memcpy (left, leftCopy.data(), bytes);
    std::memcpy (right, secondRightCopy.data(), bytes);
    measure (channels, n, 2, outputMeterLock, outputLevels);
}

// A stopped build or a block size of 0 leaves as an exception. An unreadable file raises none by
// itself, since readNlirData answers it with empty responses.
std::unique_ptr<Engine> makeEngine (double sampleRate, std::uint64_t blockSize, std::string path)
{
    return std::make_unique<Engine> (sampleRate, blockSize, path);
}
} // namespace fenvox::reverb::engine

#pragma once

#include "plugin/data/ReverbIrData.h"
#include "plugin/engine/BlockFifo.h"
#include "plugin/engine/IEngine.h"
#include "plugin/engine/LateReverbStage.h"
#include "plugin/engine/ReverbChannel.h"
#include "plugin/engine/SingleCallerCheck.h"
#include "plugin/engine/SpinLock.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fenvox::kdsp
{
class DecayProcessor;
class PeakDetector;
class RmsDetector;
class RampGenerator;
} // namespace fenvox::kdsp

namespace fenvox::reverb::engine
{
/** The convolution reverb of one reverb file, sample rate and block size N.

    Host calls of up to N samples are queued into blocks of N, so the output lags the input by
    exactly N samples. Each block runs the input gain, the input meters, the late-reverb stage on
    the decay-shaped late responses, one channel chain per output side with the early responses,
    and the output meters.

    The engine starts at the values set before its first block: that block ends every glide
    (gains, mix, delays, equaliser switches) at its target, and later changes glide as usual.

    Decay and size changes reshape the late responses. Until finishSetUp or the first process
    call the engine is still being set up on the thread that builds it, so a change then is
    applied at once. Afterwards a re-shaping starts at a block start, at most once per 50 ms of
    audio, and is spread over the blocks of those 50 ms: each block shapes and transforms an equal
    slice of the partitions into a staging set while the old responses keep playing, and the block
    that completes the slice switches to the new responses. No block does more than its slice.
    Blocks that pass under bypass count and shape their slices too, so a bypassed engine keeps
    the same bound.

    Everything is allocated at construction: process and the setters neither allocate nor lock,
    except the meters' spin locks, which guard a 16-byte copy. The analyzer face may be used from
    any thread; process and the setters from one thread at a time.

    Responses of unequal length are padded with silence to the longest of their group (the four
    early responses, the two late ones), so no response is cut and nothing is read beyond one. */
class Engine final : public IEngine
{
public:
    /** Loads the reverb's data file; a file that cannot be used gives a silent reverb (the output
        is the dry part of the mix). Throws std::bad_alloc, std::invalid_argument for a block size
        of 0, and whatever the loading passes on. */
    Engine (double sampleRate, std::uint64_t blockSize, const std::string& path);
    /** Builds the reverb from responses already in memory. */
    Engine (double sampleRate, std::uint64_t blockSize, ReverbIrData data);
    ~Engine() override;

    Engine (const Engine&) = delete;
    Engine& operator= (const Engine&) = delete;

    std::pair<Level, Level> getInputLevels() const override;
    std::pair<Level, Level> getOutputLevels() const override;
    float getRt60() const override;
    double getTailLengthSeconds() const override;

    void setInputLevel (float db) override;
    void setPreDelay (float ms) override;
    void setStereoWidth (float width) override;
    void setDryWet (float percent) override;
    void setEarlyLate (float percent) override;
    void setDecay (float percent) override;
    void setSize (float percent) override;
    void setDistance (float distance) override;
    void setEarlyEqEnabled (std::int32_t enabled) override;
    void setEarlyEqLowShelfFrequency (float hz) override;
    void setEarlyEqLowShelfGain (float db) override;
    void setEarlyEqPeakFrequency (float hz) override;
    void setEarlyEqPeakGain (float db) override;
    void setEarlyEqHighShelfFrequency (float hz) override;
    void setEarlyEqHighShelfGain (float db) override;
    void setLateEqEnabled (std::int32_t enabled) override;
    void setLateEqLowShelfFrequency (float hz) override;
    void setLateEqLowShelfGain (float db) override;
    void setLateEqPeakFrequency (float hz) override;
    void setLateEqPeakGain (float db) override;
    void setLateEqHighShelfFrequency (float hz) override;
    void setLateEqHighShelfGain (float db) override;
    void setWetEqEnabled (std::int32_t enabled) override;
    void setWetEqLowShelfFrequency (float hz) override;
    void setWetEqLowShelfGain (float db) override;
    void setWetEqPeakFrequency (float hz) override;
    void setWetEqPeakGain (float db) override;
    void setWetEqHighShelfFrequency (float hz) override;
    void setWetEqHighShelfGain (float db) override;
    void setOutputLevel (float db) override;

    void finishSetUp() override;

    /** Calls longer than the block size are worked through in pieces of at most N samples. NaN and
        infinite input samples are taken as silence (and set to 0 in the caller's channels). */
    void process (float* const* channels, std::uint64_t sampleCount, bool bypass) override;

    /** The fade in dB that the late responses get: decay part + size part - 60. */
    float getDecayTotal() const noexcept { return decayTotal.load(); }
    std::uint64_t getBlockSize() const noexcept { return blockFifo.getBlockSize(); }
    /** The sample count the early and the late responses are used with, after padding. */
    std::uint64_t getEarlyResponseLength() const noexcept { return data.first[0].size(); }
    std::uint64_t getLateResponseLength() const noexcept { return data.third[0].size(); }
    /** The blocks a re-shaping spans: the first shapes a slice, the last one is the first whose
        late output is all of the new late responses. */
    std::uint64_t getShapingBlockCount() const noexcept;
    /** True while a decay or size change waits for its re-shaping or is being shaped. */
    bool isReshaping() const noexcept { return shaping || reprocessPending; }

private:
    struct RecordDeleter
    {
        void operator() (LateReverbStage* stage) const noexcept { freeLateReverbStage (stage); }
        void operator() (ReverbChannel* channel) const noexcept { freeReverbChannel (channel); }
    };

    template <typename Setter>
    void forBothChains (Setter&& setter);

    template <typename Value>
    void forBothEqs (std::unique_ptr<EqSection> ReverbChannel::*eq,
                     void (*setter) (EqSection&, Value) noexcept,
                     Value value);

    void processBlock (float* const* channels, std::uint64_t sampleCount) noexcept;
    /** The re-shaping's share of one block, processed or bypassed. */
    void advanceShaping (std::uint64_t sampleCount) noexcept;
    void settle() noexcept;
    void beginShaping (float decay) noexcept;
    void continueShaping (std::uint64_t partitions) noexcept;
    void updateDecay() noexcept;
    void measure (float* const* channels,
                  std::uint64_t sampleCount,
                  std::size_t firstDetector,
                  SpinLock& lock,
                  std::array<float, 4>& levels) noexcept;
    std::pair<Level, Level> readLevels (SpinLock& lock, const std::array<float, 4>& levels) const noexcept;

    ReverbIrData data;
    double sampleRate;
    std::uint64_t peakWindow;
    std::uint64_t rmsWindow;
    std::unique_ptr<kdsp::RampGenerator> inputGainRamp;
    std::vector<float> inputGains;
    std::unique_ptr<LateReverbStage, RecordDeleter> lateStage;
    std::unique_ptr<ReverbChannel, RecordDeleter> leftChain;
    std::unique_ptr<ReverbChannel, RecordDeleter> rightChain;
    std::unique_ptr<kdsp::DecayProcessor> decayProcessor;
    std::array<std::unique_ptr<kdsp::PeakDetector>, 4> peakDetectors;
    std::array<std::unique_ptr<kdsp::RmsDetector>, 4> rmsDetectors;
    float sizePart = 0.0f;
    float decayPart = 0.0f;
    std::atomic<float> decayTotal { -60.0f };
    std::array<std::vector<float>, 2> lateWorkCopies;
    std::vector<float> leftCopy;
    std::vector<float> rightCopy;
    std::vector<float> secondLeftCopy;
    std::vector<float> secondRightCopy;
    mutable SpinLock inputMeterLock;
    std::array<float, 4> inputLevels;
    mutable SpinLock outputMeterLock;
    SingleCallerCheck processCheck;
    std::array<float, 4> outputLevels;
    bool reprocessPending = true;
    BlockFifo blockFifo;
    std::uint64_t reprocessLimit;
    std::uint64_t samplesElapsed = 0;
    bool setUpFinished = false;
    bool sounding = false;
    bool shaping = false;
    float latestShapingDecay;
    std::uint64_t nextPartition = 0;
    std::uint64_t partitionsPerBlock = 1;
};

/** A new engine for the reverb file at path. */
std::unique_ptr<Engine> makeEngine (double sampleRate, std::uint64_t blockSize, std::string path);
} // namespace fenvox::reverb::engine

#pragma once

#include "plugin/core/IFactory.h"
#include "plugin/core/handover/EngineHandler.h"
#include "plugin/core/handover/ICache.h"
#include "plugin/core/handover/IRamp.h"
#include "plugin/core/parameters/IParameterSpecSet.h"
#include "plugin/core/parameters/IState.h"
#include "plugin/core/services/IFileSystemLocation.h"
#include "plugin/engine/IProcessor.h"
#include "plugin/engine/SingleCallerCheck.h"
#include "plugin/processor/IEngineManager.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fenvox::reverb::core
{
/** Owns the engines of one processor and switches between them under a 100 ms fade.

    prepare builds the first engine on the calling thread. A selection waits in a one-slot mailbox
    until the fade is at its top; the audio thread then fades out and hands the index to the
    worker, which builds the new engine and publishes it; at the bottom of the fade the audio
    thread swaps it in and fades in. A selection made during a fade waits for the next top, so
    of several only the latest is built.

    The audio thread touches only atomics, the ramp and the engines: it never allocates, locks or
    waits, and never destroys an engine. The shared handles that own the engines live in a list
    that only the other threads touch, under a mutex; an engine the audio thread swaps out is
    handed back through a one-slot atomic and released on the worker.

    A build that fails on the worker leaves the fade at the bottom, silent, and the worker alive:
    the next selection is built from there. prepare discards a build still in flight, so nothing
    built for earlier settings is ever swapped in, and drops a waiting selection of the reverb it
    has just built, so a reverb chosen before prepare plays from the first block without a fade.
    Host blocks longer than the prepared block size are processed in pieces of at most that size. */
class EngineManager final : public IEngineManager, public engine::IProcessor
{
public:
    EngineManager (std::unique_ptr<IState> state,
                   const IParameterSpecSet& specs,
                   const std::vector<std::string>& reverbNames,
                   IFactory& factory);
    ~EngineManager() override;

    EngineManager (const EngineManager&) = delete;
    EngineManager& operator= (const EngineManager&) = delete;

    /** Null while "reverb" is no real entry or there is no engine. */
    std::shared_ptr<engine::IAnalyzer> getAnalyzer() override;
    /** Throws std::invalid_argument ("EngineManager: block size must be at least 1" or
        "EngineManager: sample rate must be positive") before changing anything, and passes on the
        data-file lookup's and the engine build's exceptions, which leave no engine. */
    void prepare (double sampleRate, std::int32_t blockSize, std::uint64_t reverbIndex) override;
    void release() override;
    void selectReverb (std::uint64_t index) override;

    /** Fades, swaps and processes two channels in place. Real-time safe. Before the first prepare
        it leaves the channels as they are. */
    void process (float* const* channels, std::uint64_t sampleCount, bool bypass) override;

    /** The tail of the engine playing (0 without one), in seconds; any thread. */
    double getTailLengthSeconds() const noexcept { return tailSeconds.load(); }

    /** While set (a host rendering faster than real time), a fade that reaches its bottom waits,
        on the audio thread and for at most 10 s, until the worker has built the engine asked
        for, so that an offline render has no silence a real-time one would not have. */
    void setWaitsForBuilds (bool wait) noexcept { waitsForBuilds.store (wait); }

    /** The worker's sleep between two looks into its mailbox: one block's duration in µs, at most
        the fade's length. */
    std::int64_t getPollPeriodMicroseconds() const;
    /** True while a built engine waits for the bottom of the fade. */
    bool hasPendingEngine() const;
    /** Where the fade is; Top before the first prepare. */
    RampState getFadeState() const;

private:
    using Handler = std::shared_ptr<EngineHandler>;

    void processPiece (float* const* channels, std::uint64_t sampleCount, bool bypass);
    void advanceFade();
    void awaitRequestedBuild() const;
    void runWorker();
    void buildRequestedEngine();
    void releaseRetiredEngine();
    /** Drops every engine and any build in flight; the caller holds ownersLock. */
    std::vector<Handler> detachAllLocked();
    Handler createHandler (std::uint64_t index, double sampleRate, std::int64_t blockSize);

    std::unique_ptr<IState> state;
    const IParameterSpecSet& specs;
    const std::vector<std::string>& names;
    IFactory& factory;

    std::atomic<std::int64_t> blockSize { 0 };
    std::atomic<double> sampleRate { 0.0 };
    std::atomic<bool> running { true };
    std::atomic<bool> engineReady { false };
    std::atomic<bool> buildFailed { false };
    std::atomic<std::int64_t> pollPeriod { 1000 };
    std::atomic<double> tailSeconds { 0.0 };
    std::atomic<bool> waitsForBuilds { false };
    std::atomic<bool> buildRequested { false };

    // Owners of the engines below; touched only off the audio thread, under ownersLock, which also
    // orders the worker's publication against prepare and release.
    std::mutex ownersLock;
    engine::SingleCallerCheck processCheck;
    std::vector<Handler> owners;
    std::uint64_t generation = 0;

    std::atomic<EngineHandler*> current { nullptr };
    std::atomic<EngineHandler*> pending { nullptr };
    std::atomic<EngineHandler*> retired { nullptr };

    std::unique_ptr<IRamp> ramp;
    std::unique_ptr<ICache> selectionMailbox;
    std::unique_ptr<ICache> workerMailbox;
    std::unique_ptr<IFileSystemLocation> location;
    std::future<void> worker;
};
} // namespace fenvox::reverb::core

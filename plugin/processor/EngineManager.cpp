#include "plugin/processor/EngineManager.h"

#include "plugin/core/parameters/ParameterIds.h"
#include "plugin/engine/BuildStopScope.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

namespace fenvox::reverb::core
{
namespace
{
    constexpr double fadeSeconds = 0.1;
    constexpr auto longestBuildWait = std::chrono::seconds (10);

    void silence (float* const* channels, std::uint64_t sampleCount)
    {
        for (int channel = 0; channel < 2; ++channel)
            std::fill_n (channels[channel], sampleCount, 0.0f);
    }

    void applyGains (float* const* channels, const float* gains, std::uint64_t sampleCount)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (std::uint64_t i = 0; i < sampleCount; ++i)
                channels[channel][i] *= gains[i];
    }
} // namespace

EngineManager::EngineManager (std::unique_ptr<IState> stateToOwn,
                              const IParameterSpecSet& parameterSpecs,
                              const std::vector<std::string>& reverbNames,
                              IFactory& rootFactory)
    : state (std::move (stateToOwn)), specs (parameterSpecs), names (reverbNames), factory (rootFactory)
{
    if (state == nullptr)
        throw std::invalid_argument ("EngineManager: no state");
    owners.reserve (4);
    selectionMailbox = factory.createCache();
    workerMailbox = factory.createCache();
    location = factory.createFileSystemLocation();
    worker = std::async (std::launch::async, [this] { runWorker(); });
}

EngineManager::~EngineManager()
{
    running = false;
    worker.wait();
    std::vector<Handler> dropped;
    {
        const std::lock_guard<std::mutex> lock (ownersLock);
        dropped = detachAllLocked();
    }
}

std::shared_ptr<engine::IAnalyzer> EngineManager::getAnalyzer()
{
    const auto index = static_cast<std::uint64_t> (state->getValue (parameterIds::reverb));
    if (index >= names.size())
        return nullptr;

    // Holding the lock keeps the worker from releasing the engine between the look-up and the copy.
    const std::lock_guard<std::mutex> lock (ownersLock);
    auto* handler = current.load();
    if (handler == nullptr)
        return nullptr;
    const auto owner = std::find_if (owners.begin(), owners.end(),
                                     [handler] (const Handler& h) { return h.get() == handler; });
    if (owner == owners.end())
        return nullptr;
    return std::shared_ptr<engine::IAnalyzer> (*owner, (*owner)->getAnalyzer());
}

void EngineManager::prepare (double newSampleRate, std::int32_t newBlockSize, std::uint64_t reverbIndex)
{
    if (newBlockSize < 1)
        throw std::invalid_argument ("EngineManager: block size must be at least 1");
    if (! (newSampleRate > 0.0) || ! std::isfinite (newSampleRate))
        throw std::invalid_argument ("EngineManager: sample rate must be positive");

    std::vector<Handler> dropped;
    {
        const std::lock_guard<std::mutex> lock (ownersLock);
        blockSize = newBlockSize;
        sampleRate = newSampleRate;
        // One block's duration, but never longer than the fade: a selection must reach the worker
        // within it, and destruction waits for one period.
        pollPeriod = static_cast<std::int64_t> (
            std::min (1000000.0 / newSampleRate * newBlockSize, fadeSeconds * 1000000.0));
        dropped = detachAllLocked();
    }
    ramp = factory.createRamp (static_cast<std::uint64_t> (newSampleRate * fadeSeconds),
                               static_cast<std::uint64_t> (newBlockSize));
    dropped.clear();

    if (reverbIndex >= names.size())
        return;

    auto handler = createHandler (reverbIndex, newSampleRate, newBlockSize);
    {
        const std::lock_guard<std::mutex> lock (ownersLock);
        owners.push_back (handler);
        current = handler.get();
        tailSeconds = handler->getTailLengthSeconds();
    }
    // A selection made before prepare (a host's or a state restore's) asks for the engine just
    // built; answering it would fade out and rebuild the same reverb. A different one stored
    // meanwhile stays and is faded to as usual.
    selectionMailbox->discardIfEqual (reverbIndex);
}

void EngineManager::release()
{
    std::vector<Handler> dropped;
    const std::lock_guard<std::mutex> lock (ownersLock);
    dropped = detachAllLocked();
}

void EngineManager::selectReverb (std::uint64_t index)
{
    if (index < names.size())
        selectionMailbox->store (index);
}

void EngineManager::process (float* const* channels, std::uint64_t sampleCount, bool bypass)
{
    const engine::SingleCallerCheck::Scope oneThread (processCheck);
    const auto limit = blockSize.load();
    if (ramp == nullptr || limit < 1)
        return;

    const auto pieceLength = static_cast<std::uint64_t> (limit);
    for (std::uint64_t offset = 0; offset < sampleCount; offset += pieceLength)
    {
        float* const piece[2] = { channels[0] + offset, channels[1] + offset };
        processPiece (piece, std::min (pieceLength, sampleCount - offset), bypass);
    }
}

void EngineManager::processPiece (float* const* channels, std::uint64_t sampleCount, bool bypass)
{
    advanceFade();
    auto* handler = current.load();
    const float* gains = ramp->getGains (sampleCount);
    applyGains (channels, gains, sampleCount);
    if (handler != nullptr)
        handler->process (channels, sampleCount, bypass);
    else if (! bypass)
        silence (channels, sampleCount); // no engine: no sound, rather than the undelayed input
    applyGains (channels, gains, sampleCount);
}

void EngineManager::advanceFade()
{
    const auto rampState = ramp->getState();
    if (rampState == RampState::Top && selectionMailbox->hasValue())
    {
        ramp->startRampDown();
        buildRequested = true;
        workerMailbox->store (selectionMailbox->consume());
        return;
    }
    if (rampState != RampState::Bottom)
        return;

    if (waitsForBuilds.load() && buildRequested.load() && ! engineReady.load())
        awaitRequestedBuild();

    if (engineReady.load())
    {
        // The slot for the engine going out is free again within one worker round; until then
        // the swap waits at the bottom.
        if (current.load() != nullptr && retired.load() != nullptr)
            return;
        ramp->startRampUp();
        auto* swappedIn = pending.load();
        retired = current.exchange (swappedIn);
        tailSeconds = swappedIn != nullptr ? swappedIn->getTailLengthSeconds() : 0.0;
        engineReady = false;
        buildRequested = false;
    }
    else if (buildFailed.load() && selectionMailbox->hasValue())
    {
        buildFailed = false;
        buildRequested = true;
        workerMailbox->store (selectionMailbox->consume());
    }
}

void EngineManager::awaitRequestedBuild() const
{
    // Only while a host renders offline: then nothing waits on this thread in real time.
    const auto deadline = std::chrono::steady_clock::now() + longestBuildWait;
    while (! engineReady.load() && ! buildFailed.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::microseconds (200));
}

void EngineManager::runWorker()
{
    while (running.load())
    {
        try
        {
            releaseRetiredEngine();
        }
        catch (...)
        {
            // Nothing may end the worker early; a failed round is tried again on the next one.
        }
        buildRequestedEngine();
        const auto period = pollPeriod.load();
        if (period > 0)
            std::this_thread::sleep_for (std::chrono::microseconds (period));
    }
}

void EngineManager::buildRequestedEngine()
{
    std::uint64_t index = 0;
    std::uint64_t buildGeneration = 0;
    double buildSampleRate = 0.0;
    std::int64_t buildBlockSize = 0;
    {
        const std::lock_guard<std::mutex> lock (ownersLock);
        if (! workerMailbox->hasValue())
            return;
        index = workerMailbox->consume();
        buildGeneration = generation;
        buildSampleRate = sampleRate.load();
        buildBlockSize = blockSize.load();
    }

    Handler handler;
    try
    {
        // Destruction clears running: the build then gives up at its next step instead of
        // keeping the destructor waiting for all of it.
        const engine::BuildStopScope stopWhenDestroyed (running);
        handler = createHandler (index, buildSampleRate, buildBlockSize);
        const std::lock_guard<std::mutex> lock (ownersLock);
        if (buildGeneration != generation)
            return; // prepared or released meanwhile: the handler is dropped here, after the unlock
        owners.push_back (handler);
        pending = handler.get();
        engineReady = true;
    }
    catch (...)
    {
        // The fade stays at the bottom; the next selection is built from there.
        const std::lock_guard<std::mutex> lock (ownersLock);
        if (buildGeneration == generation)
            buildFailed = true;
    }
}

void EngineManager::releaseRetiredEngine()
{
    Handler released;
    const std::lock_guard<std::mutex> lock (ownersLock);
    auto* handler = retired.exchange (nullptr);
    if (handler == nullptr)
        return;
    const auto owner = std::find_if (owners.begin(), owners.end(),
                                     [handler] (const Handler& h) { return h.get() == handler; });
    if (owner != owners.end())
    {
        released = std::move (*owner);
        owners.erase (owner);
    }
}

std::vector<EngineManager::Handler> EngineManager::detachAllLocked()
{
    ++generation;
    while (workerMailbox->hasValue())
        workerMailbox->consume();
    engineReady = false;
    buildFailed = false;
    buildRequested = false;
    tailSeconds = 0.0;
    current = nullptr;
    pending = nullptr;
    retired = nullptr;
    std::vector<Handler> detached;
    detached.swap (owners);
    owners.reserve (4);
    return detached;
}

EngineManager::Handler EngineManager::createHandler (std::uint64_t index, double rate, std::int64_t size)
{
    const auto path = location->findReverbFile (names[index]);
    return factory.createEngineHandler (rate, static_cast<std::uint64_t> (size), *state, specs, path);
}

std::int64_t EngineManager::getPollPeriodMicroseconds() const
{
    return pollPeriod.load();
}

bool EngineManager::hasPendingEngine() const
{
    return engineReady.load();
}

RampState EngineManager::getFadeState() const
{
    return ramp != nullptr ? ramp->getState() : RampState::Top;
}
} // namespace fenvox::reverb::core

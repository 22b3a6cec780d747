#pragma once

#include "plugin/core/handover/IEngineHandler.h"
#include "plugin/core/handover/ParameterChangeOverflow.h"
#include "plugin/core/parameters/IParameterSpecSet.h"
#include "plugin/core/parameters/IState.h"
#include "plugin/core/parameters/StateSynchronizer.h"
#include "plugin/engine/IEngine.h"

#include <boost/align/aligned_allocator.hpp>
#include <boost/lockfree/spsc_queue.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace fenvox::reverb::core
{
class IFactory;

/** Owns one engine and feeds it parameter changes through its own lock-free ring of 1024 changes.

    Any thread may push, the audio thread included (hosts deliver automation there). The ring takes
    one producer at a time: a push that takes the producer flag writes into the ring itself; one
    that finds the flag taken leaves its change in a lock-free overflow of the same capacity and
    goes on, and whoever holds or next takes the flag moves the overflow into the ring, oldest
    first, before its own change and again after releasing the flag. So no push waits for another,
    each thread's changes keep their order, and the drain in process never touches the flag. A
    change that finds the ring (or the overflow) full is dropped. A pushing thread suspended between
    claiming an overflow cell and filling it holds back the changes behind it until it resumes.

    On construction it subscribes to every parameter, queues each current value in spec order and
    applies them, so the engine is set up (its late responses shaped too) on the thread that
    builds it and its first block already sounds as the user's values say; then it ends the
    engine's set-up, so that changes applied in process (the first block's too) are spread over
    the blocks as while playing, never done at once on the audio thread. */
class EngineHandler final : public IEngineHandler
{
public:
    static constexpr std::size_t queueCapacity = 1024;

    EngineHandler (double sampleRate,
                   std::uint64_t blockSize,
                   IState& state,
                   const IParameterSpecSet& specs,
                   const std::string& dataFilePath,
                   IFactory& factory);
    ~EngineHandler() override;

    void pushParameterChange (std::uint64_t idHash, float value) override;
    /** Waits for the producer flag, so the value is read and queued in one step; used when the
        handler subscribes, not on the audio thread's usual path. */
    void pushCurrentValue (std::uint64_t idHash, const IParameter& parameter) override;

    engine::IAnalyzer* getAnalyzer() override;
    /** The engine's tail, read once when it was built. */
    double getTailLengthSeconds() const noexcept { return tailSeconds; }

    /** Applies the changes waiting at its start, oldest first, then runs the engine. Real-time
        safe and never throws: a change of an unknown parameter is skipped, and a setter or engine
        that throws leaves the block as it is. Changes pushed meanwhile wait for the next call. */
    void process (float* const* channels, std::uint64_t sampleCount, bool bypass) override;

private:
    void applyWaitingChanges() noexcept;

    using Queue = boost::lockfree::spsc_queue<
        ParameterChange,
        boost::lockfree::allocator<boost::alignment::aligned_allocator<ParameterChange, 64>>>;

    bool tryTakeProducerFlag() noexcept;
    void moveOverflowIntoQueue() noexcept;
    /** With the flag held: straight into the queue, or behind a change still being published in
        the overflow, so that no thread's changes overtake each other. */
    void enqueue (const ParameterChange& change) noexcept;
    /** Releases the flag, then takes it again for as long as changes are left in the overflow. */
    void releaseProducerFlag() noexcept;

    Queue queue;
    std::atomic_flag producerBusy = ATOMIC_FLAG_INIT;
    ParameterChangeOverflow overflow;
    std::unique_ptr<engine::IEngine> engine;
    StateSynchronizer stateSynchronizer;
    const IParameterSpecSet& specs;
    double tailSeconds = 0.0;
};
} // namespace fenvox::reverb::core

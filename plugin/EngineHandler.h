#pragma once

#include "plugin/IEngineHandler.h"
#include "plugin/IParameterSpecSet.h"
#include "plugin/IState.h"
#include "plugin/StateSynchronizer.h"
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

/** One parameter change on its way to the engine: the spec's id hash and the plain value. */
struct ParameterChange
{
    std::uint64_t idHash = 0;
    float value = 0.0f;
};

/** Owns one engine and feeds it parameter changes through its own lock-free ring of 1024 changes.

    Any thread may push. The ring takes one producer at a time, so pushes are serialised by a spin
    flag that only pushes take: it is held for the copy of one record into preallocated storage.
    The audio thread's drain in process never touches that flag, so it never waits on a producer;
    a thread that pushes while another push is in progress spins for the length of that one copy.
    A push that finds the ring full is dropped.

    On construction it subscribes to every parameter and queues each current value in spec order,
    so the first process call starts the engine with the values the user sees. */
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
    void pushCurrentValue (std::uint64_t idHash, const IParameter& parameter) override;

    engine::IAnalyzer* getAnalyzer() override;

    /** Applies the changes waiting at its start, oldest first, then runs the engine. Real-time
        safe; changes pushed meanwhile wait for the next call. */
    void process (float* const* channels, std::uint64_t sampleCount, bool bypass) override;

private:
    using Queue = boost::lockfree::spsc_queue<
        ParameterChange,
        boost::lockfree::allocator<boost::alignment::aligned_allocator<ParameterChange, 64>>>;

    class ProducerGuard;

    Queue queue;
    std::atomic_flag producerBusy = ATOMIC_FLAG_INIT;
    std::unique_ptr<engine::IEngine> engine;
    StateSynchronizer stateSynchronizer;
    const IParameterSpecSet& specs;
};
} // namespace fenvox::reverb::core

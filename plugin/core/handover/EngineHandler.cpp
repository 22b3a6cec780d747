#include "plugin/core/handover/EngineHandler.h"

#include "plugin/core/IFactory.h"
#include "plugin/core/parameters/IParameter.h"

#include <thread>

namespace fenvox::reverb::core
{
EngineHandler::EngineHandler (double sampleRate,
                              std::uint64_t blockSize,
                              IState& state,
                              const IParameterSpecSet& specs_,
                              const std::string& dataFilePath,
                              IFactory& factory)
    : queue (queueCapacity),
      engine (factory.createEngine (sampleRate, blockSize, dataFilePath)),
      stateSynchronizer (state, specs_, *this, factory),
      specs (specs_)
{
    applyWaitingChanges();
    engine->finishSetUp();
    tailSeconds = engine->getTailLengthSeconds();
}

// The synchronizers go first (members are destroyed in reverse order), so no push can reach a
// handler whose engine is gone; waiting changes are discarded with the queue.
EngineHandler::~EngineHandler() = default;

bool EngineHandler::tryTakeProducerFlag() noexcept
{
    return ! producerBusy.test_and_set();
}

void EngineHandler::moveOverflowIntoQueue() noexcept
{
    ParameterChange change;
    while (overflow.pop (change))
        queue.push (change);
}

void EngineHandler::enqueue (const ParameterChange& change) noexcept
{
    moveOverflowIntoQueue();
    if (overflow.isEmpty())
        queue.push (change);
    else
        overflow.push (change);
}

void EngineHandler::releaseProducerFlag() noexcept
{
    // A change published before this release by a thread that failed to take the flag is seen
    // here; one published later is followed by that thread's own attempt to take the flag.
    for (;;)
    {
        producerBusy.clear();
        if (! overflow.hasReady() || ! tryTakeProducerFlag())
            return;
        moveOverflowIntoQueue();
    }
}

void EngineHandler::pushParameterChange (std::uint64_t idHash, float value)
{
    const ParameterChange change { idHash, value };
    if (tryTakeProducerFlag())
    {
        enqueue (change);
        releaseProducerFlag();
        return;
    }
    if (overflow.push (change) && tryTakeProducerFlag())
    {
        moveOverflowIntoQueue();
        releaseProducerFlag();
    }
}

void EngineHandler::pushCurrentValue (std::uint64_t idHash, const IParameter& parameter)
{
    for (int spins = 0; ! tryTakeProducerFlag(); ++spins)
        if (spins > 64)
            std::this_thread::yield();

    struct Release
    {
        EngineHandler& handler;
        ~Release() { handler.releaseProducerFlag(); }
    } release { *this };

    enqueue (ParameterChange { idHash, parameter.getValue() });
}

engine::IAnalyzer* EngineHandler::getAnalyzer()
{
    return engine.get();
}

void EngineHandler::applyWaitingChanges() noexcept
{
    engine::IManipulator& manipulator = *engine;
    for (auto waiting = queue.read_available(); waiting > 0; --waiting)
        queue.consume_one ([&] (const ParameterChange& change) {
            const auto* spec = specs.findByIdHashOrNull (change.idHash);
            if (spec == nullptr || ! spec->setter)
                return;
            try
            {
                spec->setter (manipulator, change.value);
            }
            catch (...)
            {
                // A host's process call must never see an exception; the change is lost.
            }
        });
}

void EngineHandler::process (float* const* channels, std::uint64_t sampleCount, bool bypass)
{
    applyWaitingChanges();
    try
    {
        engine->process (channels, sampleCount, bypass);
    }
    catch (...)
    {
        // Nothing in the engine's block path throws; should a replaced engine ever do, the
        // block is left as it came rather than ending the host's process call.
    }
}
} // namespace fenvox::reverb::core

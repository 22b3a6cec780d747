/*
 * Carries parameter changes from the pushing threads to the engine through a ring that allows one
 * producer and one consumer. Each push holds a ProducerGuard for its own write, and process drains
 * what is waiting before it runs the engine. The object takes pushes before its constructor has
 * finished, because stateSynchronizer is handed *this.
 */
#include "plugin/EngineHandler.h"

#include "plugin/IFactory.h"
#include "plugin/IParameter.h"

#include <thread>

#if defined(__x86_64__) || defined(__i386__)
    #include <immintrin.h>
#endif

namespace fenvox::reverb::core
{
// Scoped spin lock over producerBusy. The acquire in the constructor pairs with the release in the
// destructor, so a producer sees the ring as the one before it left it.
class EngineHandler::ProducerGuard
{
public:
    explicit ProducerGuard (std::atomic_flag& f) noexcept : flag (f)
    {
        for (int spins = 0; flag.test_and_set (std::memory_order_acquire); ++spins)
        {
#if defined(__x86_64__) || defined(__i386__)
            _mm_pause();
#endif
            // The first 257 failed tries (spins 0 to 256) retry at once; from the 258th on the
            // thread gives up its time slice between tries.
            if (spins > 256)
                std::this_thread::yield();
        }
    }
    ~ProducerGuard() { flag.clear (std::memory_order_release); }
    ProducerGuard (const ProducerGuard&) = delete;
    ProducerGuard& operator= (const ProducerGuard&) = delete;

private:
    std::atomic_flag& flag;
};

// Members are built in the header's order, so queue, producerBusy and engine exist before
// stateSynchronizer can push. specs is bound last, which is enough because the push methods do not
// read it.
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
}

// The synchronizers go first (members are destroyed in reverse order), so no push can reach a
// handler whose engine is gone; waiting changes are discarded with the queue.
EngineHandler::~EngineHandler() = default;

void EngineHandler::pushParameterChange (std::uint64_t idHash, float value)
{
    const ProducerGuard guard (producerBusy);
    queue.push (ParameterChange { idHash, value });
}

void EngineHandler::pushCurrentValue (std::uint64_t idHash, const IParameter& parameter)
{
    // The value is read under the guard. Read before it, an old value could wait here while
    // another thread queues a newer one, and then land last and win.
    const ProducerGuard guard (producerBusy);
    queue.push (ParameterChange { idHash, parameter.getValue() });
}

engine::IAnalyzer* EngineHandler::getAnalyzer()
{
    return engine.get();
}

void EngineHandler::process (float* const* channels, std::uint64_t sampleCount, bool bypass)
{
    engine::IManipulator& manipulator = *engine;
    // The count is taken once, so producers cannot prolong the loop: with 3 changes waiting it
    // runs 3 times even if a fourth arrives.
    for (auto waiting = queue.read_available(); waiting > 0; --waiting)
        queue.consume_one ([&] (const ParameterChange& change) {
            specs.findByIdHash (change.idHash).setter (manipulator, change.value);
        });
    engine->process (channels, sampleCount, bypass);
}
} // namespace fenvox::reverb::core

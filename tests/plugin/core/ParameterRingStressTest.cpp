#include "plugin/core/handover/EngineHandler.h"
#include "plugin/core/parameters/State.h"
#include "tests/plugin/core/ParameterTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using fenvox::reverb::State;
using nello::test::FakeEngine;

class ParameterRingStress : public nello::test::ParameterTreeTest
{
protected:
    State state { tree, specs };
    nello::test::TestFactory factory;
};

// Two threads notify parameter changes while the audio thread drains (and, as hosts do with
// automation, notifies changes of its own between blocks) and a third thread keeps making and
// dropping handlers. Producers stay below the ring's capacity, so every change must arrive, each
// producer's in its own order.
TEST_F (ParameterRingStress, ConcurrentProducersLoseNothingWhileHandlersComeAndGo)
{
    constexpr int changesPerProducer = 60000;
    factory.engineCapacity = 3 * changesPerProducer + 64;
    auto current = factory.createEngineHandler (48000.0, 64, state, specs, "current.dat");
    FakeEngine* engine = factory.lastEngine;
    factory.engineCapacity = 16;

    std::atomic<bool> producing { true };
    std::atomic<std::size_t> sent { 0 };
    const std::size_t initial = 6;

    auto inFlight = [&] { return sent.load() - (engine->recordedCount.load (std::memory_order_acquire) - initial); };
    int automated = 0;
    std::thread audio ([&] {
        float left[64] {}, right[64] {};
        float* channels[2] { left, right };
        const juce::String automatedId ("early_late");
        while (producing)
        {
            current->process (channels, 64, false);
            // Like the others it keeps below the ring's capacity, but by skipping a block, not waiting.
            if (automated < changesPerProducer && inFlight() <= 512)
            {
                ++sent;
                state.parameterChanged (automatedId, static_cast<float> (++automated));
            }
        }
        current->process (channels, 64, false);
    });

    // Waits while many changes are in flight. A ring that loses changes never makes room again, so
    // after ten seconds without any change applied the producers stop waiting and the checks below
    // fail instead of the test hanging.
    std::atomic<bool> stalled { false };
    auto waitForRoom = [&] {
        auto applied = engine->recordedCount.load();
        auto lastProgress = std::chrono::steady_clock::now();
        while (inFlight() > 512 && ! stalled)
        {
            std::this_thread::yield();
            if (const auto now = engine->recordedCount.load(); now != applied)
            {
                applied = now;
                lastProgress = std::chrono::steady_clock::now();
            }
            else if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds (10))
            {
                stalled = true;
            }
        }
    };

    auto produce = [&] (const char* idText) {
        const juce::String id (idText);
        for (int v = 1; v <= changesPerProducer; ++v)
        {
            waitForRoom();
            ++sent;
            state.parameterChanged (id, static_cast<float> (v));
        }
    };

    std::atomic<bool> churning { true };
    std::atomic<int> handlersMade { 0 };
    std::thread churn ([&] {
        while (churning)
        {
            auto transient = factory.createEngineHandler (48000.0, 64, state, specs, "transient.dat");
            transient.reset();
            ++handlersMade;
        }
    });

    std::thread first (produce, "dry_wet");
    std::thread second (produce, "pre_delay");
    first.join();
    second.join();
    churning = false;
    churn.join();
    producing = false;
    audio.join();

    std::vector<float> dryWet, preDelay, earlyLate;
    for (const auto& call : engine->calls)
    {
        if (std::string (call.setter) == "setDryWet")
            dryWet.push_back (call.value);
        else if (std::string (call.setter) == "setPreDelay")
            preDelay.push_back (call.value);
        else if (std::string (call.setter) == "setEarlyLate")
            earlyLate.push_back (call.value);
    }
    std::vector<float> expected { 0.0f };
    for (int v = 1; v <= changesPerProducer; ++v)
        expected.push_back (static_cast<float> (v));
    auto firstMismatch = [] (const std::vector<float>& got, const std::vector<float>& want) {
        const auto m = std::mismatch (got.begin(), got.end(), want.begin(), want.end());
        return std::to_string (got.size()) + " values, first difference at " + std::to_string (m.first - got.begin())
               + (m.first != got.end() ? " got " + std::to_string (*m.first) : std::string())
               + (m.second != want.end() ? " want " + std::to_string (*m.second) : std::string());
    };
    EXPECT_EQ (preDelay, expected) << firstMismatch (preDelay, expected);
    expected[0] = 50.0f;
    EXPECT_EQ (dryWet, expected) << firstMismatch (dryWet, expected);
    expected.resize (static_cast<std::size_t> (automated) + 1);
    EXPECT_EQ (earlyLate, expected) << firstMismatch (earlyLate, expected);
    EXPECT_GT (automated, 0);
    EXPECT_FALSE (stalled);
    EXPECT_GT (handlersMade.load(), 0);
    RecordProperty ("handlersMadeAndDropped", handlersMade.load());
}
} // namespace

/*
 * Checks how parameter values reach the engine. Building a handler applies six current values at
 * once; later changes wait in a queue of 1024 and are applied in order by the next process call.
 * The fixture joins a State, a factory and a fake engine that records its setter calls, so the
 * tests compare call lists in which the first six entries come from the set-up. A separate case at
 * the end checks that a synchronizer which fails while being built leaves no listener behind.
 */
#include "plugin/core/handover/EngineHandler.h"
#include "plugin/core/parameters/State.h"
#include "tests/plugin/core/ParameterTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gmock/gmock.h>

namespace
{
using fenvox::reverb::State;
using fenvox::reverb::core::EngineHandler;
using fenvox::reverb::core::hashParameterId;
using nello::test::FakeEngine;
using Calls = std::vector<std::pair<std::string, float>>;

class EngineHandlerTest : public nello::test::ParameterTreeTest
{
protected:
    // Also points engine at the fake just built, so after a second call the fixture looks at the
    // newer handler's engine.
    std::shared_ptr<EngineHandler> makeHandler()
    {
        auto handler = factory.createEngineHandler (48000.0, 64, state, specs, "/data/Hall.dat");
        engine = factory.lastEngine;
        return handler;
    }

    void process (EngineHandler& handler, bool bypass = false) { handler.process (channels, 64, bypass); }

    // The base class has built tree and specs before this member uses them. Handlers are locals of
    // the tests and so are gone before the state.
    State state { tree, specs };
    nello::test::TestFactory factory;
    FakeEngine* engine = nullptr;
    float left[64] {}, right[64] {};
    float* channels[2] { left, right };
};

TEST_F (EngineHandlerTest, ConstructionAppliesTheCurrentValuesInSpecOrderBeforeTheEngineRuns)
{
    // Seven parameters are set but six calls are expected: reverb has no setter call here.
    setPlain ("reverb", 2.0f);
    setPlain ("input_level", -6.0f);
    setPlain ("pre_delay", 12.34f);
    setPlain ("dry_wet", 30.0f);
    setPlain ("early_late", 40.0f);
    setPlain ("decay", 80.0f);
    setPlain ("output_level", -3.0f);

    // The engine is set up where it is built (the worker), not in its first block.
    auto handler = makeHandler();
    EXPECT_EQ (factory.lastPath, "/data/Hall.dat");
    const Calls expected { { "setInputLevel", -6.0f }, { "setPreDelay", 12.34f }, { "setDryWet", 30.0f },
                           { "setEarlyLate", 40.0f },  { "setDecay", 80.0f },     { "setOutputLevel", -3.0f } };
    EXPECT_EQ (engine->recorded(), expected);
    EXPECT_EQ (engine->processCalls, 0);
    // Changes that wait for the first block are applied as while playing, not as a set-up.
    EXPECT_EQ (engine->setUpFinishedAfterCalls, 6u);

    // Even a bypassed first block finds the set-up done: six calls came before it and it adds
    // none.
    process (*handler, true);
    EXPECT_EQ (engine->recorded(), expected);
    EXPECT_EQ (engine->processedAfterCalls, 6u);
    EXPECT_EQ (engine->processCalls, 1);
    EXPECT_EQ (engine->lastChannels, channels);
    EXPECT_EQ (engine->lastSampleCount, 64u);
    EXPECT_TRUE (engine->lastBypass);
    EXPECT_EQ (handler->getAnalyzer(), static_cast<fenvox::reverb::engine::IAnalyzer*> (engine));

    // A further block must not apply the set-up values again.
    process (*handler);
    EXPECT_EQ (engine->calls.size(), 6u);
}

TEST_F (EngineHandlerTest, TheInitialValuesLeaveTheWholeQueueForLaterChanges)
{
    auto handler = makeHandler();
    const auto dryWet = hashParameterId ("dry_wet");
    // Pushes 0 to 1024, one more than the queue holds, so 1023 is the last value to arrive. If the
    // six initial values took queue slots, fewer than 1024 of these would fit.
    for (int i = 0; i < 1025; ++i)
        handler->pushParameterChange (dryWet, static_cast<float> (i));
    process (*handler);

    // An assertion, because the indexing below needs at least seven entries.
    ASSERT_EQ (engine->calls.size(), 6u + 1024u);
    EXPECT_EQ (engine->recorded()[6], (std::pair<std::string, float> { "setDryWet", 0.0f }));
    EXPECT_EQ (engine->recorded().back(), (std::pair<std::string, float> { "setDryWet", 1023.0f }));
}

TEST_F (EngineHandlerTest, AChangeOfAnUnknownParameterIsSkippedWithoutThrowing)
{
    auto handler = makeHandler();
    // The engine gets no call for this id, yet the change queued behind it must still arrive: six
    // set-up calls and one more make seven.
    handler->pushParameterChange (hashParameterId ("bypass"), 1.0f);
    handler->pushParameterChange (hashParameterId ("dry_wet"), 20.0f);
    EXPECT_REALTIME_SAFE (EXPECT_NO_THROW (process (*handler)));
    EXPECT_EQ (engine->recorded().back(), (std::pair<std::string, float> { "setDryWet", 20.0f }));
    EXPECT_EQ (engine->calls.size(), 7u);
}

TEST_F (EngineHandlerTest, The1025thWaitingChangeIsDropped)
{
    auto handler = makeHandler();
    // Drains and clears the set-up calls, so that entry i below holds value i.
    process (*handler);
    engine->calls.clear();

    const auto decay = hashParameterId ("decay");
    for (int i = 0; i < 1025; ++i)
        handler->pushParameterChange (decay, static_cast<float> (i));
    process (*handler);
    ASSERT_EQ (engine->calls.size(), 1024u);
    for (std::size_t i = 0; i < 1024; ++i)
        ASSERT_EQ (engine->calls[i].value, static_cast<float> (i));

    // After the drain there is room again, so an earlier overflow does not affect later changes.
    handler->pushParameterChange (decay, 5000.0f);
    process (*handler);
    EXPECT_EQ (engine->calls.back().value, 5000.0f);
}

TEST_F (EngineHandlerTest, PendingHandlerCollectsChangesAndAppliesThemInOrder)
{
    auto handler = makeHandler();
    // These changes go through the tree and the state before any block has run. Both output levels
    // must survive, as waiting changes of one parameter are not merged.
    setPlain ("output_level", -10.0f);
    setPlain ("output_level", -20.0f);
    setPlain ("pre_delay", 100.0f);
    process (*handler);

    const auto all = engine->recorded();
    const Calls tail (all.begin() + 6, all.end());
    EXPECT_EQ (tail, (Calls { { "setOutputLevel", -10.0f }, { "setOutputLevel", -20.0f }, { "setPreDelay", 100.0f } }));
}

TEST_F (EngineHandlerTest, DrainAndNotifiedPushAreRealtimeSafe)
{
    auto handler = makeHandler();
    // Built outside the checked call, because creating the string allocates.
    const juce::String id ("early_late");
    EXPECT_REALTIME_SAFE (state.parameterChanged (id, 70.0f));
    EXPECT_REALTIME_SAFE (handler->pushParameterChange (hashParameterId ("decay"), 60.0f));
    EXPECT_REALTIME_SAFE (process (*handler));
    // Six set-up calls, one change that came through the state and one pushed directly.
    EXPECT_EQ (engine->calls.size(), 8u);
}

TEST_F (EngineHandlerTest, DestroyedHandlerLeavesNoListenerBehind)
{
    auto handler = makeHandler();
    setPlain ("decay", 75.0f);
    // Built while the first handler is still alive, so destroying the first must remove only its
    // own registration.
    auto other = makeHandler();
    handler.reset();
    setPlain ("decay", 85.0f);
    process (*other);
    EXPECT_EQ (engine->calls.back().value, 85.0f);
    other.reset();
    // No handler is left; a stale registration would make this change call a destroyed object.
    setPlain ("decay", 95.0f);
}
} // namespace

namespace
{
using fenvox::reverb::core::IParameter;

// Keeps its registration in a variable of the test, since the synchronizer owns the parameter and
// the parameter is gone by the time the test looks.
struct ThrowingParameter final : IParameter
{
    void addListener (Listener* l) override { listener = l; }
    void removeListener (Listener* l) override
    {
        // Clears the slot only for the listener that was added, so a removal with another pointer
        // shows up in the test.
        if (l == listener)
            listener = nullptr;
    }
    float getValue() const override { throw std::out_of_range ("no such parameter"); }

    Listener*& listener;
    explicit ThrowingParameter (Listener*& slot) : listener (slot) {}
};

struct ReadingUpdater final : fenvox::reverb::core::IParameterUpdater
{
    void pushParameterChange (std::uint64_t, float) override {}
    // Reads the value only to let the exception out of the synchronizer's constructor.
    void pushCurrentValue (std::uint64_t, const IParameter& parameter) override { parameter.getValue(); }
};

TEST (ParameterSynchronizer, UnregistersWhenItCannotReadItsParameter)
{
    // Starts as a non-null marker that is compared but never dereferenced. Ending at null then
    // proves that a listener was both added and removed; starting at null, a synchronizer that
    // never registered would pass too.
    IParameter::Listener* registered = reinterpret_cast<IParameter::Listener*> (1);
    ReadingUpdater updater;
    EXPECT_THROW (fenvox::reverb::core::ParameterSynchronizer (std::make_unique<ThrowingParameter> (registered), 1,
                                                               updater),
                  std::out_of_range);
    EXPECT_EQ (registered, nullptr);
}
} // namespace

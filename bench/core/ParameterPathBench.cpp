// The parameter path from a notified change to the engine setter: one notification through the
// state into a handler's ring, and N changes pushed and drained into the setters by one block.
#include "plugin/core/handover/EngineHandler.h"
#include "plugin/core/parameters/ParameterIds.h"
#include "plugin/core/parameters/State.h"
#include "tests/plugin/core/ParameterTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
// Members are built in declaration order and destroyed in reverse. The tree needs the processor
// and specs, the state needs the tree, and the handler needs the state, so reordering them would
// hand out references to objects not yet built.
struct Path
{
    juce::ScopedJuceInitialiser_GUI juce;
    nello::test::TreeHostProcessor processor;
    fenvox::reverb::ParameterSpecSet specs { fenvox::reverb::padReverbNames ({}) };
    juce::AudioProcessorValueTreeState tree { processor, nullptr, "PARAMETERS",
                                              fenvox::reverb::createParameterLayout (specs) };
    fenvox::reverb::State state { tree, specs };
    nello::test::TestFactory factory;
    std::shared_ptr<fenvox::reverb::core::EngineHandler> handler =
        factory.createEngineHandler (48000.0, 64, state, specs, "bench.dat");
    float left[64] {}, right[64] {};
    float* channels[2] { left, right };

    void drain() { handler->process (channels, 64, false); }
};

void notifyIntoRing (benchmark::State& s)
{
    Path path;
    const juce::String id (fenvox::reverb::parameterIds::dryWet);
    int pending = 0;
    for (auto _ : s)
    {
        path.state.parameterChanged (id, 42.0f);
        // Emptying the ring after every 1000 notifications stops changes from piling up without
        // limit. The drain is timed too, so each notification carries about a thousandth of one
        // block's cost.
        if (++pending == 1000)
        {
            path.drain();
            pending = 0;
        }
    }
}
BENCHMARK (notifyIntoRing);

void pushAndDrain (benchmark::State& s)
{
    Path path;
    // Hashed once outside the timed loop, so the figures cover pushing and draining alone.
    const auto hash = fenvox::reverb::core::hashParameterId (fenvox::reverb::parameterIds::outputLevel);
    const auto n = static_cast<int> (s.range (0));
    for (auto _ : s)
    {
        for (int i = 0; i < n; ++i)
            path.handler->pushParameterChange (hash, -6.0f);
        path.drain();
    }
    // Counts changes, not blocks: 10 iterations with n = 1024 report 10240 items.
    s.SetItemsProcessed (s.iterations() * n);
}
BENCHMARK (pushAndDrain)->Arg (1)->Arg (7)->Arg (1024);
} // namespace

BENCHMARK_MAIN();

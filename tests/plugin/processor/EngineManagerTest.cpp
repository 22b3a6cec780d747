/*
 * Drives an EngineManager through prepare, selection, processing and release, and checks how it
 * fades, swaps and discards engines. The test thread plays the audio thread by running blocks,
 * while the manager's worker builds engines. A selection fades the output out; at the bottom the
 * finished engine waits as pending until the next block swaps it in and starts the fade-in.
 * Progress therefore needs both blocks and real time for the worker. The engines are told apart by
 * their reverb times, and the last tests stop builds early through BuildStopScope.
 */
#include "plugin/processor/EngineManager.h"
#include "plugin/composition/Factory.h"
#include "plugin/core/parameters/ParameterLayout.h"
#include "plugin/core/parameters/ParameterSpecSet.h"
#include "plugin/core/parameters/State.h"
#include "plugin/engine/BuildStopScope.h"
#include "plugin/engine/Engine.h"
#include "plugin/engine/IAnalyzer.h"
#include "tests/plugin/core/ParameterTestSupport.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using fenvox::reverb::core::EngineManager;
using fenvox::reverb::core::RampState;
using namespace nello::test;

namespace
{
class EngineManagerTest : public MessageThreadTest
{
protected:
    // This body runs after all members, the manager included, have been constructed, so a test has
    // its data in place only from here on and calls prepare afterwards.
    EngineManagerTest() { data.writeComplete(); }

    /** One block of the given value on both channels; returns the left channel's output. */
    std::vector<float> run (std::size_t length, float value = 1.0f, bool bypass = true)
    {
        // With the default arguments the result shows the fade alone: 1 at the top, 0 at the
        // bottom.
        StereoBlock block (length, value, value);
        manager.process (block.pointers(), length, bypass);
        return block.left;
    }

    // Returns -1 when there is no analyzer. The local pointer keeps the analyzer alive during the
    // call, even if the manager drops its engine meanwhile.
    float currentRt60()
    {
        const auto analyzer = manager.getAnalyzer();
        return analyzer != nullptr ? analyzer->getRt60() : -1.0f;
    }

    /** The reverb time of each entry's engine at 48 kHz; leaves the manager with the last one. */
    std::vector<float> rt60OfEachEntry()
    {
        std::vector<float> result;
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            // The analyzer is read straight after prepare, with no block run and no waiting:
            // prepare itself brings the engine into use, unlike selectReverb.
            manager.prepare (48000.0, 512, i);
            result.push_back (currentRt60());
        }
        return result;
    }

    /** Runs blocks of 512 until done() holds, letting the worker build while the fade is at the
        bottom; false after 5000 blocks. */
    bool runUntil (
        const std::function<bool()>& done, const std::function<void()>& afterBlock = [] {})
    {
        for (int i = 0; i < 5000; ++i)
        {
            if (done())
                return true;
            // Blocks run here far faster than in real time. Without the pause the 5000 blocks
            // could be used up while the worker is still building; with it, the worker gets at
            // least a millisecond for each block.
            if (manager.getFadeState() == RampState::Bottom && ! manager.hasPendingEngine())
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            run (512);
            afterBlock();
        }
        return done();
    }

    // Member order matters: the tree needs the host and the specs, and the manager needs the tree,
    // the specs and the factory. Being last, the manager is also destroyed first, so its worker is
    // gone before the things it was given.
    DataFolderEnvironment data;
    std::vector<std::string> names = reverbNames();
    TreeHostProcessor host;
    fenvox::reverb::ParameterSpecSet specs { fenvox::reverb::padReverbNames (names) };
    juce::AudioProcessorValueTreeState tree { host, nullptr, "PARAMETERS",
                                              fenvox::reverb::createParameterLayout (specs) };
    fenvox::reverb::Factory factory;
    EngineManager manager { std::make_unique<fenvox::reverb::State> (tree, specs), specs, names, factory };
};

TEST_F (EngineManagerTest, PollPeriodIsOneBlockInWholeMicrosecondsAndNeverLongerThanTheFade)
{
    // The fraction is dropped: 256 samples at 44.1 kHz last 5804.99 microseconds and give 5804.
    // 8192 samples would last about 185760 and are held to 100000, the 100 ms of the fade.
    struct Case
    {
        double rate;
        std::int32_t block;
        std::int64_t micros;
    };
    // Hosts may prepare any rate: at 20 Hz one block lasts 25 s, at 1 Hz its microseconds overflow
    // 32 bits; destruction waits for one period.
    for (const auto& c : { Case { 44100.0, 256, 5804 }, Case { 48000.0, 512, 10666 }, Case { 96000.0, 64, 666 },
                           Case { 44100.0, 4410, 100000 }, Case { 44100.0, 8192, 100000 }, Case { 20.0, 512, 100000 },
                           Case { 1.0, 4096, 100000 } })
    {
        manager.prepare (c.rate, c.block, names.size());
        EXPECT_EQ (manager.getPollPeriodMicroseconds(), c.micros) << c.rate << " Hz, " << c.block;
    }
}

TEST_F (EngineManagerTest, PrepareRejectsSettingsNoEngineCanRun)
{
    // FAIL leaves only this lambda, so the remaining settings are still tried after one was
    // wrongly accepted. Index 0 is a valid entry, which leaves the rate or the block size as the
    // reason for the throw.
    const auto expectRejected = [&] (double rate, std::int32_t block, const char* message) {
        try
        {
            manager.prepare (rate, block, 0);
            FAIL() << "accepted " << rate << " Hz, " << block;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ (e.what(), message);
        }
    };
    expectRejected (48000.0, 0, "EngineManager: block size must be at least 1");
    expectRejected (48000.0, -512, "EngineManager: block size must be at least 1");
    expectRejected (0.0, 512, "EngineManager: sample rate must be positive");
    // Comparisons with NaN are false, so a plain "rate <= 0" check would let it through.
    expectRejected (std::numeric_limits<double>::quiet_NaN(), 512, "EngineManager: sample rate must be positive");
}

TEST_F (EngineManagerTest, FadeOutSwapAndFadeInFollowTheBlockTimeline)
{
    manager.prepare (48000.0, 512, names.size()); // no engine: the output is the input times gain squared
    EXPECT_EQ (manager.getAnalyzer(), nullptr);
    manager.selectReverb (1);

    // Block k starts the fade-out at gain 1.
    auto out = run (512);
    EXPECT_EQ (out[0], 1.0f);
    EXPECT_LT (out[511], out[0]);
    // The 100 ms ramp takes 4800 samples. Blocks k to k + 8 cover 4608 of them and so end while
    // still ramping; the other 192 fall into block k + 9.
    for (int k = 1; k <= 8; ++k)
    {
        out = run (512);
        EXPECT_EQ (manager.getFadeState(), RampState::Ramping) << "block k+" << k;
        EXPECT_GT (out[511], 0.0f) << "block k+" << k;
    }
    // Bottom inside block k + 9: its 193rd sample ends the ramp, the samples after it are silent.
    out = run (512);
    EXPECT_EQ (manager.getFadeState(), RampState::Bottom);
    EXPECT_GT (out[192], 0.0f);
    EXPECT_TRUE (std::all_of (out.begin() + 193, out.end(), [] (float s) { return s == 0.0f; }));

    // No block runs during this wait, so the finished engine stays pending: only process takes it
    // over.
    ASSERT_TRUE (waitUntil ([&] { return manager.hasPendingEngine(); }));
    manager.selectReverb (2); // waits for the next top
    // The swap and the fade-in start with block k + 10; top inside block k + 19.
    run (512);
    EXPECT_FALSE (manager.hasPendingEngine());
    EXPECT_NE (manager.getAnalyzer(), nullptr);
    // Each pass checks the state left by block k and then runs the next one, so block k + 19 has
    // been run when the loop ends.
    for (int k = 10; k <= 18; ++k)
    {
        EXPECT_EQ (manager.getFadeState(), RampState::Ramping) << "block k+" << k;
        run (512);
    }
    EXPECT_EQ (manager.getFadeState(), RampState::Top) << "block k+19";
    // The waiting selection is taken with block k + 20.
    run (512);
    EXPECT_EQ (manager.getFadeState(), RampState::Ramping);
}

TEST_F (EngineManagerTest, OfSelectionsMadeDuringAFadeOnlyTheLatestIsBuilt)
{
    const auto rt60 = rt60OfEachEntry();
    ASSERT_EQ (std::adjacent_find (rt60.begin(), rt60.end()), rt60.end()) << "entries need distinct reverb times";
    manager.prepare (48000.0, 512, 0);
    ASSERT_EQ (currentRt60(), rt60[0]);

    manager.selectReverb (1);
    run (512); // fade-out for 1 starts
    // The fade for 1 is already under way, so 1 is still built and played. Then 3 replaces 2 as
    // the waiting selection, and 2 never sounds.
    manager.selectReverb (2);
    manager.selectReverb (3);

    // Records every change of engine, looking after each block so that a short-lived one is not
    // missed.
    std::vector<float> seen { currentRt60() };
    ASSERT_TRUE (runUntil ([&] { return seen.back() == rt60[3] && manager.getFadeState() == RampState::Top; },
                           [&] {
                               if (currentRt60() != seen.back())
                                   seen.push_back (currentRt60());
                           }));
    EXPECT_EQ (seen, (std::vector<float> { rt60[0], rt60[1], rt60[3] }));
    // 30 blocks last 320 ms, longer than a full fade-out and fade-in, so a leftover selection of 2
    // would show.
    for (int block = 0; block < 30; ++block)
        run (512);
    EXPECT_EQ (manager.getFadeState(), RampState::Top);
    EXPECT_FALSE (manager.hasPendingEngine());
}

TEST_F (EngineManagerTest, IndicesOutsideTheEntriesAreIgnored)
{
    manager.prepare (48000.0, 512, 0);
    manager.selectReverb (names.size()); // the first "Reserved" choice
    run (512);
    EXPECT_EQ (manager.getFadeState(), RampState::Top);

    // The parameter takes a normalised value, so choice 7 is converted first. The engine of entry
    // 0 is still in place, yet its analyzer must not be offered for a choice that has no reverb.
    tree.getParameter ("reverb")->setValueNotifyingHost (tree.getParameter ("reverb")->convertTo0to1 (7.0f));
    EXPECT_EQ (manager.getAnalyzer(), nullptr) << "no analyzer while the choice is reserved";
}

TEST_F (EngineManagerTest, ASelectionWaitingAtPrepareFadesOnlyWhenItAsksForAnotherReverb)
{
    struct Case
    {
        std::vector<std::uint64_t> selections; // made before prepare, oldest first
        std::uint64_t prepared;
        bool fades;
        std::uint64_t playing; // once the manager has settled
    };
    const auto rt60 = rt60OfEachEntry();
    ASSERT_EQ (std::adjacent_find (rt60.begin(), rt60.end()), rt60.end()) << "entries need distinct reverb times";

    // Only the latest selection counts. After 1 then 2, preparing 2 leaves nothing to do; after 2
    // then 1, preparing 2 still leads to a fade to 1, although the older selection matched.
    for (const auto& c : { Case { { 2 }, 2, false, 2 }, Case { { 1, 2 }, 2, false, 2 }, Case { { 2 }, 0, true, 2 },
                           Case { { 2, 1 }, 2, true, 1 } })
    {
        const auto label = ::testing::Message()
                           << "selections ending " << c.selections.back() << ", prepared " << c.prepared;
        for (const auto index : c.selections)
            manager.selectReverb (index);
        manager.prepare (48000.0, 512, c.prepared);
        ASSERT_EQ (currentRt60(), rt60[c.prepared]) << label;

        if (! c.fades)
        {
            // The output of this block is not checked: bypassed input comes one block late, so a
            // freshly prepared engine first gives silence.
            run (512);
            // Eleven more blocks are 5632 samples, more than the 4800 of a fade-out, so even a
            // slow start of one would be seen.
            for (int block = 1; block < 12; ++block)
            {
                const auto out = run (512);
                ASSERT_EQ (manager.getFadeState(), RampState::Top) << label << ", block " << block;
                ASSERT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return s == 1.0f; })) << label;
            }
            EXPECT_FALSE (manager.hasPendingEngine()) << label;
        }
        else
        {
            run (512);
            EXPECT_EQ (manager.getFadeState(), RampState::Ramping) << label;
            EXPECT_TRUE (runUntil ([&] {
                return currentRt60() == rt60[c.playing] && manager.getFadeState() == RampState::Top;
            })) << label;
        }
        EXPECT_EQ (currentRt60(), rt60[c.playing]) << label;
    }
}

TEST_F (EngineManagerTest, AFailedBuildLeavesTheWorkerAbleToBuildTheNextSelection)
{
    const auto rt60 = rt60OfEachEntry();
    manager.prepare (48000.0, 512, 0);
    // Removed only after the reverb times were measured, since that needs the files of all
    // entries.
    data.remove (names[1] + ".dat");

    manager.selectReverb (1);
    for (int block = 0; block < 10; ++block)
        run (512);
    ASSERT_EQ (manager.getFadeState(), RampState::Bottom);
    // The worker finds no file; the fade stays at the bottom, silent.
    for (int block = 0; block < 20; ++block)
    {
        // Twenty rounds give the worker at least 40 ms, several of its poll periods of 10.666 ms,
        // to try the build and fail.
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        const auto out = run (512);
        ASSERT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return s == 0.0f; }));
    }
    EXPECT_FALSE (manager.hasPendingEngine());

    manager.selectReverb (2);
    // The fade is stuck at the bottom, so reaching the top proves that a new engine was built and
    // swapped in.
    ASSERT_TRUE (runUntil ([&] { return manager.getFadeState() == RampState::Top; }));
    EXPECT_EQ (currentRt60(), rt60[2]);
    // This block still carries input taken in during the fade, because the bypass path runs one
    // block late; the next one shows the full gain.
    run (512);
    const auto out = run (512);
    EXPECT_EQ (out[100], 1.0f) << "bypassed input comes through at full gain again";
}

TEST_F (EngineManagerTest, PrepareDiscardsABuildMadeForEarlierSettings)
{
    const auto rt60 = rt60OfEachEntry();
    manager.prepare (48000.0, 512, 0);
    manager.selectReverb (1);
    for (int block = 0; block < 10; ++block)
        run (512);
    ASSERT_TRUE (waitUntil ([&] { return manager.hasPendingEngine(); }));

    // The pending engine was built for 48 kHz and blocks of 512. Swapping it in now would run it
    // at the wrong rate and block size.
    manager.prepare (44100.0, 256, 2);
    EXPECT_FALSE (manager.hasPendingEngine());
    EXPECT_EQ (manager.getFadeState(), RampState::Top);
    for (int block = 0; block < 40; ++block)
        run (256);
    // The measured reverb times hold for 48 kHz, so here only the presence of an engine is
    // checked. Preparing at 48 kHz again then allows the exact comparison.
    EXPECT_NE (currentRt60(), -1.0f);
    EXPECT_EQ (manager.getFadeState(), RampState::Top);
    manager.prepare (48000.0, 512, 2);
    EXPECT_EQ (currentRt60(), rt60[2]);
}

TEST_F (EngineManagerTest, HostBlocksLongerThanThePreparedSizeAreProcessedInPieces)
{
    manager.prepare (48000.0, 64, 0);
    // 1000 samples make 15 pieces of 64 and one of 40, so the short last piece is covered too. The
    // rising values identify each sample: output 64 must be 1, the first input, and output 999
    // must be 936.
    StereoBlock block (1000, 0.0f, 0.0f);
    for (std::size_t i = 0; i < 1000; ++i)
        block.left[i] = block.right[i] = static_cast<float> (i + 1);
    manager.process (block.pointers(), 1000, true);

    // Bypassed at full gain: the input one prepared block (64 samples) late.
    for (std::size_t i = 0; i < 64; ++i)
        ASSERT_EQ (block.left[i], 0.0f) << i;
    for (std::size_t i = 64; i < 1000; ++i)
        ASSERT_EQ (block.left[i], static_cast<float> (i - 63)) << i;
}

TEST_F (EngineManagerTest, AnAnalyzerHandedOutKeepsItsEngineAlive)
{
    manager.prepare (48000.0, 512, 0);
    const auto analyzer = manager.getAnalyzer();
    ASSERT_NE (analyzer, nullptr);
    const float before = analyzer->getRt60();

    // The manager lets go of its engine, but the analyzer held by the test must keep answering
    // from it.
    manager.release();
    EXPECT_EQ (manager.getAnalyzer(), nullptr);
    EXPECT_EQ (analyzer->getRt60(), before);

    // After release there is no engine: blocks are silent rather than the undelayed input, which
    // would break the one block of latency the host was told of. Bypassed blocks pass.
    const auto out = run (512, 0.5f, false);
    EXPECT_EQ (out[7], 0.0f);
    EXPECT_EQ (run (512, 0.5f, true)[7], 0.5f);
}

TEST_F (EngineManagerTest, TheWorkerNotTheAudioThreadReleasesTheEngineSwappedOut)
{
    // At 8 kHz with blocks of 4096 the worker looks into its mailbox every 512 ms, which leaves
    // time to see the swapped-out engine still alive after the swap.
    manager.prepare (8000.0, 4096, 0);
    // A weak pointer watches the engine's lifetime without prolonging it; a shared one would keep
    // the engine alive and defeat the last check.
    const std::weak_ptr<fenvox::reverb::engine::IAnalyzer> first = manager.getAnalyzer();
    ASSERT_FALSE (first.expired());
    manager.selectReverb (1);
    StereoBlock block (4096, 0.0f, 0.0f);
    // At 8 kHz the fade-out is 800 samples long and fits into this one block.
    manager.process (block.pointers(), 4096, false); // the whole 100 ms fade-out
    ASSERT_EQ (manager.getFadeState(), RampState::Bottom);
    ASSERT_TRUE (waitUntil ([&] { return manager.hasPendingEngine(); }, 3000));
    manager.process (block.pointers(), 4096, false); // the swap
    EXPECT_FALSE (manager.hasPendingEngine());
    EXPECT_FALSE (first.expired()) << "released on the audio thread";
    EXPECT_TRUE (waitUntil ([&] { return first.expired(); }, 3000));
}

TEST_F (EngineManagerTest, AReverbChangeIsRealtimeSafeOnTheAudioThread)
{
    manager.prepare (48000.0, 512, 0);
    StereoBlock block (512, 0.25f, -0.25f);
    manager.process (block.pointers(), 512, false); // the first block applies the queued parameter values
    manager.selectReverb (3);

    // Starts only after the test's own buffers exist and the first block has run, so neither
    // counts.
    RealtimeGuard guard;
    // Fade-out and fade-in take 20 blocks, 0 to 19. The state may still be at the top before the
    // fade begins, so a top counts as the end only after block 20.
    for (int i = 0; i < 400 && ! (i > 20 && manager.getFadeState() == RampState::Top); ++i)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        // Waits without running blocks, so a slow build does not use up the 400; the time limit
        // keeps a failed build from hanging the test.
        while (manager.getFadeState() == RampState::Bottom && ! manager.hasPendingEngine()
               && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        // process overwrites the block, so the input is filled in again, in place and without
        // allocating.
        std::fill (block.left.begin(), block.left.end(), 0.25f);
        std::fill (block.right.begin(), block.right.end(), -0.25f);
        manager.process (block.pointers(), 512, false);
    }
    EXPECT_EQ (guard.allocations(), 0u);
    EXPECT_EQ (guard.locks(), 0u);
    EXPECT_EQ (manager.getFadeState(), RampState::Top);
}

// Holds no manager, unlike the other fixture, so that the test can destroy one at a chosen moment
// and hook into its builds through the factory.
class EngineBuildStopTest : public MessageThreadTest
{
protected:
    EngineBuildStopTest() { data.writeComplete(); }

    DataFolderEnvironment data;
    std::vector<std::string> names = reverbNames();
    TreeHostProcessor host;
    fenvox::reverb::ParameterSpecSet specs { fenvox::reverb::padReverbNames (names) };
    juce::AudioProcessorValueTreeState tree { host, nullptr, "PARAMETERS",
                                              fenvox::reverb::createParameterLayout (specs) };
    TestFactory factory;
};

TEST_F (EngineBuildStopTest, DestructionEndsABuildInFlightAtItsNextStep)
{
    auto manager = std::make_unique<EngineManager> (std::make_unique<fenvox::reverb::State> (tree, specs), specs, names,
                                                    factory);
    manager->prepare (48000.0, 512, 0);

    // A build that would take ten seconds unless it is told to stop at one of its steps.
    std::atomic<bool> started { false }, stopped { false };
    // Set after prepare, so the first engine is built without the delay and only the selection's
    // build is held up. The hook runs on the worker, which is why both flags are atomic.
    factory.beforeEngine = [&] {
        started = true;
        for (int i = 0; i < 10000; ++i)
        {
            try
            {
                fenvox::reverb::engine::BuildStopScope::throwIfStopped();
            }
            catch (const fenvox::reverb::engine::BuildStopped&)
            {
                stopped = true;
                // Passed on so that the build itself ends; swallowing it here would let the engine
                // be completed.
                throw;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    };
    manager->selectReverb (2);
    // The blocks carry the fade to the bottom, which the build waits for; the pauses give the
    // worker time to begin.
    for (int i = 0; i < 2000 && ! started; ++i)
    {
        StereoBlock block (512, 0.5f, 0.5f);
        manager->process (block.pointers(), 512, false);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    ASSERT_TRUE (started);

    manager.reset();
    EXPECT_TRUE (stopped) << "the destructor waited for the whole build";
}

TEST (EngineBuild, GivesUpWhenItsThreadsScopeSaysStop)
{
    const auto data = [] {
        fenvox::reverb::ReverbIrData d;
        d.first = { std::vector<float> (64, 0.1f), std::vector<float> (64, 0.1f) };
        d.second = d.first;
        d.third = { std::vector<float> (4096, 0.01f), std::vector<float> (4096, 0.01f) };
        return d;
    };
    // The flag says whether to go on, so false means stop.
    std::atomic<bool> keepBuilding { false };
    {
        const fenvox::reverb::engine::BuildStopScope scope (keepBuilding);
        EXPECT_THROW (fenvox::reverb::engine::Engine (48000.0, 256, data()), fenvox::reverb::engine::BuildStopped);
        // The outer scope still says stop while this one says go on, so a build that looked at the
        // outer flag would throw.
        std::atomic<bool> inner { true };
        const fenvox::reverb::engine::BuildStopScope nested (inner);
        EXPECT_NO_THROW (fenvox::reverb::engine::Engine (48000.0, 256, data())) << "the innermost scope counts";
    }
    // Both scopes have ended here, so this build must not be affected by the flag that stopped the
    // first one.
    EXPECT_NO_THROW (fenvox::reverb::engine::Engine (48000.0, 256, data())) << "no scope, no stop";
}
} // namespace

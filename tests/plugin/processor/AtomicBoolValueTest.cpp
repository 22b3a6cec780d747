/*
 * Exercises AtomicBoolValue from one thread and then from two. The first test records what a
 * listener hears and compares the whole sequence. The second adds and removes a short-lived
 * listener over and over while another thread toggles the value without pause.
 */
#include "plugin/processor/AtomicBoolValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
struct Recorder final : fenvox::reverb::core::IBoolValue::Listener
{
    void onValueChanged (bool v) override { heard.push_back (v); }
    std::vector<bool> heard;
};

TEST (AtomicBoolValue, StartsFalseAndNotifiesOnlyChanges)
{
    fenvox::reverb::AtomicBoolValue value;
    Recorder recorder;
    value.addListener (&recorder);
    EXPECT_FALSE (value.get());
    value.set (false);
    value.set (true);
    value.set (true);
    value.toggle();
    EXPECT_FALSE (value.get());
    value.removeListener (&recorder);
    value.set (true);
    // Only false to true and true to false were changes while the recorder was registered; the
    // final set came after its removal.
    EXPECT_EQ (recorder.heard, (std::vector<bool> { true, false }));
    EXPECT_TRUE (value.get());
}
TEST (AtomicBoolValue, ListenersComeAndGoWhileAnotherThreadSetsTheValue)
{
    struct Counter final : fenvox::reverb::core::IBoolValue::Listener
    {
        void onValueChanged (bool) override { calls.fetch_add (1); }
        std::atomic<int> calls { 0 };
    };
    fenvox::reverb::AtomicBoolValue value;
    std::atomic<bool> done { false };
    std::thread preparing ([&] {
        while (! done.load())
            value.toggle();
    });
    // At least 2000 rounds, and more until a call has been heard: the other thread may get no
    // time at first on a busy machine (bounded at 20 s).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    int heard = 0;
    for (int round = 0; round < 2000 || (heard == 0 && std::chrono::steady_clock::now() < deadline); ++round)
    {
        Counter counter;
        value.addListener (&counter);
        std::this_thread::yield();
        value.removeListener (&counter);
        // The counter dies at the end of this round, so a late call would reach a dead object; two
        // reads around a yield look for one.
        const auto calls = counter.calls.load();
        std::this_thread::yield();
        EXPECT_EQ (counter.calls.load(), calls) << "no call after removeListener returned";
        heard += calls;
    }
    // The thread has to be joined before its destructor runs, or std::terminate is called.
    done = true;
    preparing.join();
    EXPECT_GT (heard, 0);
}
} // namespace

#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

namespace fenvox::reverb
{
/** Hands values requested on any thread to the message thread, where they are applied; the value
    requested last wins.

    A request made on the message thread is applied at once and drops any value still waiting from
    another thread. A request from another thread only stores the value and raises a flag, both
    lock-free atomics, so it never allocates, locks or waits and is safe on the audio thread; a
    message-thread timer applies the value stored last. (The framework's asynchronous updates lock
    the message queue and may grow it, so they are not used on that path.)

    Which thread is the message thread is asked when a request comes, never kept from construction:
    inside a plug-in the message thread changes (the plug-in's own thread ends once the host's run
    loop takes over), and a thread the host starts later may get the ended thread's id. The
    framework's answer takes a lock, so a request first compares its thread with the one the timer
    last ran on, a lock-free filter that the audio thread never passes unless it has inherited that
    id; only a request that passes is confirmed with the framework. */
template <typename T>
class MessageThreadHandOver final : private juce::Timer
{
public:
    static_assert (std::is_trivially_copyable_v<T>);
    static_assert (std::atomic<T>::is_always_lock_free, "a value must reach the message thread in one piece");

    /** How often the message thread looks for a value from another thread. */
    static constexpr int pollIntervalMs = 10;

    explicit MessageThreadHandOver (std::function<void (T)> applyOnMessageThread)
        : apply (std::move (applyOnMessageThread))
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            timerThread.store (juce::Thread::getCurrentThreadId());
        startTimer (pollIntervalMs);
    }

    ~MessageThreadHandOver() override { stopTimer(); }

    MessageThreadHandOver (const MessageThreadHandOver&) = delete;
    MessageThreadHandOver& operator= (const MessageThreadHandOver&) = delete;

    void request (T value)
    {
        if (isMessageThread())
        {
            pending.store (false);
            apply (value);
            return;
        }
        latest.store (value);
        pending.store (true);
    }

    /** True while a value from another thread waits for the message thread. */
    bool isPending() const { return pending.load(); }

private:
    bool isMessageThread()
    {
        const auto current = juce::Thread::getCurrentThreadId();
        if (timerThread.load() != current)
            return false;
        if (juce::MessageManager::existsAndIsCurrentThread())
            return true;
        // This thread carries the id of a message thread that has ended; later requests from it
        // stay lock-free until the timer names the message thread again.
        auto expected = current;
        timerThread.compare_exchange_strong (expected, nullptr);
        return false;
    }

    void timerCallback() override
    {
        timerThread.store (juce::Thread::getCurrentThreadId());
        if (pending.exchange (false))
            apply (latest.load());
    }

    std::function<void (T)> apply;
    std::atomic<juce::Thread::ThreadID> timerThread { nullptr };
    std::atomic<T> latest {};
    std::atomic<bool> pending { false };
};
} // namespace fenvox::reverb

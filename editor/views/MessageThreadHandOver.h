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

    Made on the message thread. A request made there is applied at once and drops any value still
    waiting from another thread. A request from another thread only stores the value and raises a
    flag, both lock-free atomics, so it never allocates, locks or waits and is safe on the audio
    thread; a message-thread timer applies the value stored last. (The framework's asynchronous
    updates lock the message queue and may grow it, so they are not used on that path.) */
template <typename T>
class MessageThreadHandOver final : private juce::Timer
{
public:
    static_assert (std::is_trivially_copyable_v<T>);
    static_assert (std::atomic<T>::is_always_lock_free, "a value must reach the message thread in one piece");

    /** How often the message thread looks for a value from another thread. */
    static constexpr int pollIntervalMs = 10;

    explicit MessageThreadHandOver (std::function<void (T)> applyOnMessageThread)
        : apply (std::move (applyOnMessageThread)),
          messageThread (juce::MessageManager::getInstance()->getCurrentMessageThread())
    {
        startTimer (pollIntervalMs);
    }

    ~MessageThreadHandOver() override { stopTimer(); }

    MessageThreadHandOver (const MessageThreadHandOver&) = delete;
    MessageThreadHandOver& operator= (const MessageThreadHandOver&) = delete;

    void request (T value)
    {
        if (juce::Thread::getCurrentThreadId() == messageThread)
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
    void timerCallback() override
    {
        if (pending.exchange (false))
            apply (latest.load());
    }

    std::function<void (T)> apply;
    juce::Thread::ThreadID messageThread;
    std::atomic<T> latest {};
    std::atomic<bool> pending { false };
};
} // namespace fenvox::reverb

#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace fenvox::reverb
{
/** Listener registry that one thread may change while others notify through it.

    Notifying never waits and never allocates: it walks fixed slots of atomic pointers. Adding
    fills a free slot (a new block of slots is allocated only when all are taken, never freed before
    the set). Removing clears the slot and then waits until no other thread is still inside a call
    to that listener, so the listener may be destroyed as soon as remove returns; the wait lasts at
    most one call of that listener. So a listener must not be removed from inside its own call.

    Each listener is held at most once; null is ignored. The same listener must not be added by two
    threads at the same moment. The order of call carries no meaning; callNewestFirst calls the
    most recently added listener first. */
template <typename Listener>
class ConcurrentListenerSet
{
public:
    ConcurrentListenerSet() = default;
    ConcurrentListenerSet (const ConcurrentListenerSet&) = delete;
    ConcurrentListenerSet& operator= (const ConcurrentListenerSet&) = delete;

    ~ConcurrentListenerSet()
    {
        for (auto* chunk = head.next.load(); chunk != nullptr;)
        {
            auto* next = chunk->next.load();
            delete chunk;
            chunk = next;
        }
    }

    void add (Listener* listener)
    {
        if (listener == nullptr || contains (listener))
            return;

        for (auto* chunk = &head;;)
        {
            for (auto& slot : chunk->slots)
            {
                Listener* expected = nullptr;
                if (slot.listener.compare_exchange_strong (expected, listener))
                {
                    slot.stamp.store (lastStamp.fetch_add (1) + 1);
                    return;
                }
            }
            auto* next = chunk->next.load();
            if (next == nullptr)
            {
                auto* fresh = new Chunk;
                if (chunk->next.compare_exchange_strong (next, fresh))
                    next = fresh;
                else
                    delete fresh;
            }
            chunk = next;
        }
    }

    void remove (Listener* listener)
    {
        if (listener == nullptr)
            return;

        forEachSlot ([listener] (Slot& slot) {
            Listener* expected = listener;
            if (! slot.listener.compare_exchange_strong (expected, nullptr))
                return;
            // A caller that saw the listener before the slot was cleared has raised busy before
            // re-reading the slot; wait until every such call is over.
            for (int spins = 0; slot.busy.load() != 0; ++spins)
                if (spins > 64)
                    std::this_thread::yield();
        });
    }

    bool contains (Listener* listener) const
    {
        for (const auto* chunk = &head; chunk != nullptr; chunk = chunk->next.load())
            for (const auto& slot : chunk->slots)
                if (slot.listener.load() == listener)
                    return true;
        return false;
    }

    /** Calls callback (Listener&) for every listener; real-time safe. */
    template <typename Callback>
    void call (Callback&& callback)
    {
        forEachSlot ([&callback] (Slot& slot) { callIn (slot, callback); });
    }

    /** As call, from the most recently added listener to the first; real-time safe. A listener
        added during the round may be left out of it. The walk looks for the next older listener
        afresh after every call, which costs a pass over the slots per listener: meant for the
        few listeners of one value. */
    template <typename Callback>
    void callNewestFirst (Callback&& callback)
    {
        for (auto below = lastStamp.load() + 1;;)
        {
            Slot* next = nullptr;
            std::uint64_t nextStamp = 0;
            forEachSlot ([&] (Slot& slot) {
                if (slot.listener.load() == nullptr)
                    return;
                const auto stamp = slot.stamp.load();
                if (stamp < below && (next == nullptr || stamp > nextStamp))
                {
                    next = &slot;
                    nextStamp = stamp;
                }
            });
            if (next == nullptr)
                return;
            callIn (*next, callback);
            below = nextStamp;
        }
    }

private:
    struct Slot
    {
        std::atomic<Listener*> listener { nullptr };
        std::atomic<std::uint32_t> busy { 0 };
        // When the listener was added: later additions carry larger stamps.
        std::atomic<std::uint64_t> stamp { 0 };
    };

    struct Chunk
    {
        Slot slots[8];
        std::atomic<Chunk*> next { nullptr };
    };

    struct BusyScope
    {
        explicit BusyScope (Slot& s) : slot (s) { slot.busy.fetch_add (1); }
        ~BusyScope() { slot.busy.fetch_sub (1); }
        BusyScope (const BusyScope&) = delete;
        BusyScope& operator= (const BusyScope&) = delete;

        Slot& slot;
    };

    template <typename Callback>
    static void callIn (Slot& slot, Callback& callback)
    {
        Listener* const listener = slot.listener.load();
        if (listener == nullptr)
            return;

        BusyScope scope (slot);
        if (slot.listener.load() == listener)
            callback (*listener);
    }

    template <typename Visit>
    void forEachSlot (Visit&& visit)
    {
        for (auto* chunk = &head; chunk != nullptr; chunk = chunk->next.load())
            for (auto& slot : chunk->slots)
                visit (slot);
    }

    Chunk head;
    std::atomic<std::uint64_t> lastStamp { 0 };

    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
    static_assert (std::atomic<Listener*>::is_always_lock_free);
    static_assert (std::atomic<std::uint32_t>::is_always_lock_free);
};
} // namespace fenvox::reverb

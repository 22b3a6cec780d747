#pragma once

#include <functional>
#include <set>

namespace fenvox::reverb
{
/** Listener registry ordered by address, each listener at most once, null ignored.

    Notification may be re-entered by the listeners: one that removes itself or another listener
    during a round is not called afterwards, and nothing else is skipped. The walk re-finds its
    place after every call instead of holding an iterator, so it needs no copy of the set. */
template <typename Listener>
class OrderedListenerSet
{
public:
    void add (Listener* listener)
    {
        if (listener != nullptr)
            listeners.insert (listener);
    }

    void remove (Listener* listener) { listeners.erase (listener); }

    bool contains (Listener* listener) const { return listeners.count (listener) != 0; }

    std::size_t size() const { return listeners.size(); }

    template <typename Callback>
    void call (Callback&& callback)
    {
        for (auto it = listeners.begin(); it != listeners.end();)
        {
            Listener* const current = *it;
            callback (*current);
            it = listeners.upper_bound (current);
        }
    }

private:
    std::set<Listener*, std::less<Listener*>> listeners;
};
} // namespace fenvox::reverb

#pragma once

#include <juce_core/juce_core.h>

namespace fenvox::reverb
{
/** juce::ListenerList that quietly ignores null and repeated registrations (the framework asserts
    on null). Notification runs from the most recently added listener to the first; a listener
    removed during a round is not called afterwards and nothing else is skipped.

    With juce::CriticalSection as Lock, a round holds the list's lock: a listener may be added or
    removed on one thread while another notifies, and once removeListener returns the listener is
    no longer being called, so it may be destroyed. */
template <typename Listener, typename Lock = juce::DummyCriticalSection>
class JuceListeners
{
public:
    void add (Listener* listener)
    {
        if (listener != nullptr)
            listeners.add (listener);
    }

    void remove (Listener* listener)
    {
        if (listener != nullptr)
            listeners.remove (listener);
    }

    bool contains (Listener* listener) const { return listeners.contains (listener); }

    int size() const { return listeners.size(); }

    template <typename Callback>
    void call (Callback&& callback)
    {
        // The callback overload (not the member-pointer one) is the one whose iterator survives
        // removals during the round. It links its iterator into the list for the call's length,
        // which GCC mistakes for a dangling pointer.
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        listeners.call ([&callback] (Listener& l) { callback (l); });
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }

private:
    juce::ListenerList<Listener, juce::Array<Listener*, Lock>> listeners;
};
} // namespace fenvox::reverb

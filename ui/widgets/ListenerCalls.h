#pragma once

#include <juce_core/juce_core.h>

namespace fenvox::fenUI
{
/** Calls back every listener of a framework listener list, from the most recently added to the
    first; a listener removed during the round is not called afterwards. */
template <typename Listener, typename Callback>
void callListeners (juce::ListenerList<Listener>& listeners, Callback&& callback)
{
    // The callback overload links its iterator into the list for the call's length, which GCC
    // mistakes for a dangling pointer.
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    listeners.call ([&callback] (Listener& l) { callback (l); });
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic pop
#endif
}
} // namespace fenvox::fenUI

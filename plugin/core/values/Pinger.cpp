/*
 * Calls its listeners at a fixed period, with one lock around registration and notification.
 */
#include "plugin/core/values/Pinger.h"

#include <algorithm>

namespace fenvox::reverb
{
Pinger::Pinger (int periodMs)
{
    startTimer (std::max (1, periodMs));
}

Pinger::~Pinger()
{
    // No ping may start once the listeners and the lock are being destroyed.
    stopTimer();
}

void Pinger::addListener (Listener* listener)
{
    const juce::ScopedLock scope (lock);
    listeners.add (listener);
}

void Pinger::removeListener (Listener* listener)
{
    const juce::ScopedLock scope (lock);
    listeners.remove (listener);
}

void Pinger::timerCallback()
{
    // Held for the whole round, so removeListener on another thread waits until the round ends.
    const juce::ScopedLock scope (lock);
    listeners.call ([] (Listener& l) { l.onPing(); });
}
} // namespace fenvox::reverb

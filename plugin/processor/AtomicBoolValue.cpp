/*
 * Compares each write with the stored flag and notifies listeners on a difference; toggle goes
 * through set.
 */
#include "plugin/processor/AtomicBoolValue.h"

namespace fenvox::reverb
{
bool AtomicBoolValue::get() const
{
    return value.load();
}

void AtomicBoolValue::set (bool newValue)
{
    // The exchange returns the old value, so of two threads setting true together just one
    // notifies.
    if (value.exchange (newValue) != newValue)
        listeners.call ([newValue] (Listener& l) { l.onValueChanged (newValue); });
}

void AtomicBoolValue::toggle()
{
    set (! value.load());
}

void AtomicBoolValue::addListener (Listener* listener)
{
    listeners.add (listener);
}

void AtomicBoolValue::removeListener (Listener* listener)
{
    listeners.remove (listener);
}
} // namespace fenvox::reverb

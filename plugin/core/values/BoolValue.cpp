/*
 * Reads and writes a flag through one pointer, so own and borrowed storage share the same code.
 * set and toggle both change it through store, which writes before it notifies, so a listener that
 * calls get sees the new state.
 */
#include "plugin/core/values/BoolValue.h"

#include <stdexcept>

namespace fenvox::reverb
{
BoolValue::BoolValue() : value (&ownValue) {}

BoolValue::BoolValue (bool* storage) : value (storage)
{
    if (storage == nullptr)
        throw std::invalid_argument ("BoolValue needs storage");
}

bool BoolValue::get() const
{
    return *value;
}

void BoolValue::set (bool newValue)
{
    if (newValue != *value)
        store (newValue);
}

void BoolValue::toggle()
{
    store (! *value);
}

void BoolValue::addListener (Listener* listener)
{
    listeners.add (listener);
}

void BoolValue::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void BoolValue::store (bool newValue)
{
    *value = newValue;
    // The value is captured by copy, so later listeners still receive it if an earlier one changes
    // the flag during the call.
    listeners.call ([newValue] (Listener& l) { l.onValueChanged (newValue); });
}
} // namespace fenvox::reverb

/*
 * Holds a float behind one pointer, so reading and writing work alike for external and own
 * storage.
 */
#include "plugin/core/values/FloatValue.h"

#include <stdexcept>

namespace fenvox::reverb
{
FloatValue::FloatValue (float* storage) : value (storage)
{
    if (storage == nullptr)
        throw std::invalid_argument ("FloatValue needs storage");
}

// value points into this object, so a member-wise copy would still refer to the original's
// ownValue.
FloatValue::FloatValue (float initialValue) : ownValue (initialValue), value (&ownValue) {}

void FloatValue::set (float newValue)
{
    *value = newValue;
    listeners.call ([newValue] (Listener& l) { l.onValueChanged (newValue); });
}

float FloatValue::get() const
{
    return *value;
}

void FloatValue::addListener (Listener* listener)
{
    listeners.add (listener);
}

void FloatValue::removeListener (Listener* listener)
{
    listeners.remove (listener);
}
} // namespace fenvox::reverb

/*
 * Presents a caller's integer as a tab by plain casts and tells the listeners about each set.
 */
#include "plugin/core/values/EQTabChoiceValue.h"

#include <stdexcept>

namespace fenvox::reverb
{
EQTabChoiceValue::EQTabChoiceValue (int* storage) : value (storage)
{
    if (storage == nullptr)
        throw std::invalid_argument ("EQTabChoiceValue needs storage");
}

void EQTabChoiceValue::set (EQTab newValue)
{
    *value = static_cast<int> (newValue);
    // The store comes first, so a listener calling get() sees the new tab.
    listeners.call ([newValue] (Listener& l) { l.onValueChanged (newValue); });
}

EQTab EQTabChoiceValue::get() const
{
    // There is no range check: a stored 7 comes back as an EQTab of value 7.
    return static_cast<EQTab> (*value);
}

std::uint64_t EQTabChoiceValue::getCount() const
{
    return 3;
}

void EQTabChoiceValue::addListener (Listener* listener)
{
    listeners.add (listener);
}

void EQTabChoiceValue::removeListener (Listener* listener)
{
    listeners.remove (listener);
}
} // namespace fenvox::reverb

#pragma once

#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/OrderedListenerSet.h"

namespace fenvox::reverb
{
/** A flag kept in its own storage (initially false) or in a bool owned by someone else, which
    must outlive the value. Listeners are called in address order, only when the flag changes. */
class BoolValue final : public core::IBoolValue
{
public:
    BoolValue();
    /** Throws std::invalid_argument when storage is null. */
    explicit BoolValue (bool* storage);

    BoolValue (const BoolValue&) = delete;
    BoolValue& operator= (const BoolValue&) = delete;

    bool get() const override;
    void set (bool newValue) override;
    void toggle() override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    void store (bool newValue);

    bool ownValue = false;
    bool* value;
    OrderedListenerSet<Listener> listeners;
};
} // namespace fenvox::reverb

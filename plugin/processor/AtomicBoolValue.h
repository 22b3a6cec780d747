#pragma once

#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/OrderedListenerSet.h"

#include <atomic>

namespace fenvox::reverb
{
/** A flag in its own atomic storage (initially false), for a value written on one thread and read
    on others: the processor's supported value is set in prepare and read by the gatekeeper on the
    message thread and on parameter-changing threads. Listeners are called in address order, on
    the writing thread, only when the flag changes; register them on the writing thread's side. */
class AtomicBoolValue final : public core::IBoolValue
{
public:
    AtomicBoolValue() = default;
    AtomicBoolValue (const AtomicBoolValue&) = delete;
    AtomicBoolValue& operator= (const AtomicBoolValue&) = delete;

    bool get() const override;
    void set (bool newValue) override;
    void toggle() override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    std::atomic<bool> value { false };
    OrderedListenerSet<Listener> listeners;
};
} // namespace fenvox::reverb

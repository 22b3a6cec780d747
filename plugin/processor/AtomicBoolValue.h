#pragma once

#include "plugin/core/values/ConcurrentListenerSet.h"
#include "plugin/core/values/IBoolValue.h"

#include <atomic>

namespace fenvox::reverb
{
/** A flag in its own atomic storage (initially false), for a value written on one thread and read
    on others: the processor's supported value is set in prepare and read by the gatekeeper on the
    message thread and on parameter-changing threads. Listeners are called on the writing thread,
    only when the flag changes, in no particular order.

    The editor registers on the message thread while a host may prepare on another, so listeners
    may be added and removed while the value is set elsewhere: notifying neither waits nor
    allocates, and a listener may be destroyed once removeListener returns. A listener must not
    remove itself from inside its own call. */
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
    ConcurrentListenerSet<Listener> listeners;
};
} // namespace fenvox::reverb

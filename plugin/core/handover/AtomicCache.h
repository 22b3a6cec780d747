#pragma once

#include "plugin/core/handover/ICache.h"

#include <atomic>
#include <cstdint>

namespace fenvox::reverb::core
{
/** A lock-free one-slot mailbox. Value and has-value flag live in one atomic word (the value plus
    one, 0 meaning empty), so a store racing with a consume on another thread is either taken by
    that consume or left for the next one, never lost. The largest unsigned value is therefore not
    storable: store throws std::out_of_range ("value too large for the mailbox") for it. */
class AtomicCache final : public ICache
{
public:
    void store (std::uint64_t value) override;
    bool hasValue() const override;
    /** Throws std::out_of_range ("no value to be consumed") when empty. */
    std::uint64_t consume() override;
    bool discardIfEqual (std::uint64_t value) override;

private:
    std::atomic<std::uint64_t> word { 0 };
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
};
} // namespace fenvox::reverb::core

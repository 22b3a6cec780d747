#pragma once

#include <cstdint>

namespace fenvox::reverb::core
{
/** A one-slot mailbox for one unsigned value between two threads. */
class ICache
{
public:
    virtual ~ICache() = default;

    /** Leaves a value, replacing one not yet consumed. */
    virtual void store (std::uint64_t value) = 0;
    virtual bool hasValue() const = 0;
    /** Takes the value and empties the mailbox; throws std::out_of_range when it is empty. */
    virtual std::uint64_t consume() = 0;
    /** Empties the mailbox only if it holds exactly that value, as one atomic step, so a different
        value stored meanwhile stays; returns whether it did. */
    virtual bool discardIfEqual (std::uint64_t value) = 0;
};
} // namespace fenvox::reverb::core

/*
 * Each operation is a single atomic access to the word, so storing, taking and discarding may
 * overlap on different threads without a lock.
 */
#include "plugin/core/handover/AtomicCache.h"

#include <limits>
#include <stdexcept>

namespace fenvox::reverb::core
{
void AtomicCache::store (std::uint64_t value)
{
    if (value == std::numeric_limits<std::uint64_t>::max())
        throw std::out_of_range ("value too large for the mailbox");
    word.exchange (value + 1);
}

bool AtomicCache::hasValue() const
{
    return word.load() != 0;
}

std::uint64_t AtomicCache::consume()
{
    const auto taken = word.exchange (0);
    if (taken == 0)
        throw std::out_of_range ("no value to be consumed");
    return taken - 1;
}

bool AtomicCache::discardIfEqual (std::uint64_t value)
{
    // The largest value plus one wraps to 0, which would match an empty mailbox and report a
    // discard.
    if (value == std::numeric_limits<std::uint64_t>::max())
        return false;
    auto expected = value + 1;
    return word.compare_exchange_strong (expected, 0);
}
} // namespace fenvox::reverb::core

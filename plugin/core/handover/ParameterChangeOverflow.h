#pragma once

#include "plugin/core/handover/ParameterChange.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace fenvox::reverb::core
{
/** A bounded FIFO of parameter changes that any number of threads may push into without
    waiting (each cell carries a sequence number that a push claims and then publishes), and one
    thread at a time pops from. A push that finds it full fails. Fixed storage, no allocation. */
class ParameterChangeOverflow
{
public:
    static constexpr std::size_t capacity = 1024;

    ParameterChangeOverflow() noexcept;

    /** Any thread. False when full. */
    bool push (const ParameterChange& change) noexcept;
    /** One thread at a time. False when the oldest change is not published yet (or there is none). */
    bool pop (ParameterChange& change) noexcept;
    /** True when the oldest change is published and ready to pop. */
    bool hasReady() const noexcept;
    /** True when no push has claimed a cell that is not popped yet. For the popping thread. */
    bool isEmpty() const noexcept;

private:
    struct Cell
    {
        std::atomic<std::size_t> sequence { 0 };
        ParameterChange change;
    };

    std::array<Cell, capacity> cells;
    alignas (64) std::atomic<std::size_t> pushPosition { 0 };
    alignas (64) std::atomic<std::size_t> popPosition { 0 };

    static_assert ((capacity & (capacity - 1)) == 0);
    static_assert (std::atomic<std::size_t>::is_always_lock_free);
};
} // namespace fenvox::reverb::core

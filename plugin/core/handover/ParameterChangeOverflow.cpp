/*
 * Threads pass changes through a ring of cells, and each cell's sequence number says whose turn it
 * is. It equals a position while the push for that position may claim the cell, position + 1 once
 * the change is published, and position + 1024 after the pop, which opens the cell for the next
 * lap. Positions keep counting up and are masked to a cell index.
 */
#include "plugin/core/handover/ParameterChangeOverflow.h"

#include <cstdint>

namespace fenvox::reverb::core
{
namespace
{
    std::intptr_t distance (std::size_t a, std::size_t b) noexcept
    {
        // The unsigned difference is read as signed, so the order holds even when a position wraps
        // around.
        return static_cast<std::intptr_t> (a - b);
    }
} // namespace

ParameterChangeOverflow::ParameterChangeOverflow() noexcept
{
    for (std::size_t i = 0; i < capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);
}

bool ParameterChangeOverflow::push (const ParameterChange& change) noexcept
{
    auto position = pushPosition.load (std::memory_order_relaxed);
    for (;;)
    {
        auto& cell = cells[position & (capacity - 1)];
        const auto d = distance (cell.sequence.load (std::memory_order_acquire), position);
        if (d == 0)
        {
            if (pushPosition.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
            {
                cell.change = change;
                // Published in the total order, so a combiner checking hasReady afterwards sees it.
                cell.sequence.store (position + 1, std::memory_order_seq_cst);
                return true;
            }
        }
        else if (d < 0)
        {
            // Full: position 1024 maps to cell 0, whose sequence stays 1 until its change is
            // popped, giving -1023.
            return false;
        }
        else
        {
            position = pushPosition.load (std::memory_order_relaxed);
        }
    }
}

bool ParameterChangeOverflow::pop (ParameterChange& change) noexcept
{
    const auto position = popPosition.load (std::memory_order_relaxed);
    auto& cell = cells[position & (capacity - 1)];
    if (distance (cell.sequence.load (std::memory_order_acquire), position + 1) < 0)
        return false;
    change = cell.change;
    popPosition.store (position + 1, std::memory_order_relaxed);
    // Must follow the copy above, since this store lets a push overwrite the cell.
    cell.sequence.store (position + capacity, std::memory_order_release);
    return true;
}

bool ParameterChangeOverflow::isEmpty() const noexcept
{
    return pushPosition.load() == popPosition.load (std::memory_order_relaxed);
}

bool ParameterChangeOverflow::hasReady() const noexcept
{
    const auto position = popPosition.load (std::memory_order_relaxed);
    return distance (cells[position & (capacity - 1)].sequence.load (std::memory_order_seq_cst), position + 1) >= 0;
}
} // namespace fenvox::reverb::core

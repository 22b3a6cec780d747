#pragma once

#include <cstddef>

namespace nello::test
{
/** Counts, on the calling thread only, the heap allocations (operator new in all its forms and,
    outside sanitizer builds, malloc, calloc, realloc and the aligned allocators) and the mutex
    locks made while it is alive. Other threads are never counted, so a test can arm it around the
    code that must be real-time safe and let the test framework allocate freely.

    Guards nest; each reports only what happened during its own life. */
class RealtimeGuard
{
public:
    RealtimeGuard();
    ~RealtimeGuard();
    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;

    std::size_t allocations() const;
    std::size_t locks() const;

private:
    std::size_t allocationsAtStart;
    std::size_t locksAtStart;
};

/** True when mutex locks can be seen (not in sanitizer builds, whose runtimes own those symbols). */
bool canCountLocks();
} // namespace nello::test

/** Fails the test when the statement allocates or takes a mutex on the calling thread. */
#define EXPECT_REALTIME_SAFE(statement)                                           \
    do                                                                            \
    {                                                                             \
        ::nello::test::RealtimeGuard nelloGuard_;                                 \
        statement;                                                                \
        EXPECT_EQ (nelloGuard_.allocations(), 0u) << "allocated in: " #statement; \
        EXPECT_EQ (nelloGuard_.locks(), 0u) << "locked a mutex in: " #statement;  \
    } while (false)

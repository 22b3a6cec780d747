/*
 * Has three threads increment one plain counter under a SpinLock to show that no increment is
 * lost, then checks that locking is fit for the audio thread.
 */
#include "plugin/engine/SpinLock.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

using fenvox::reverb::engine::SpinLock;
using fenvox::reverb::engine::SpinLockGuard;

TEST (SpinLock, KeepsConcurrentWritersApart)
{
    SpinLock lock;
    long counter = 0; // deliberately not atomic: only the lock keeps the increments whole
    constexpr int perThread = 200000;
    auto work = [&] {
        for (int i = 0; i < perThread; ++i)
        {
            SpinLockGuard guard (lock);
            ++counter;
        }
    };
    std::thread a (work), b (work), c (work);
    // Joining makes the threads' writes visible here, so the counter can be read without the lock.
    a.join();
    b.join();
    c.join();
    EXPECT_EQ (counter, 3L * perThread);
}

TEST (SpinLock, TakingAndReleasingIsRealtimeSafe)
{
    SpinLock lock;
    EXPECT_REALTIME_SAFE ({
        lock.lock();
        lock.unlock();
        SpinLockGuard guard (lock);
    });
}

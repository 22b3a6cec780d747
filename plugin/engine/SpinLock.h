#pragma once

#include <atomic>
#include <cstdint>

namespace fenvox::reverb::engine
{
/** A lock for the few bytes of meter data that the audio thread and the editor exchange. Taking it
    never enters the kernel: a waiter reads the flag with exponential back-off (1, 2, 4 ... 64
    processor pauses between reads) until it is free. Hold it only for a short copy. */
class SpinLock
{
public:
    void lock() noexcept;
    void unlock() noexcept;

private:
    std::atomic<std::uint32_t> flag { 0 };
    static_assert (std::atomic<std::uint32_t>::is_always_lock_free);
};

/** Holds a SpinLock for its scope. */
class SpinLockGuard
{
public:
    explicit SpinLockGuard (SpinLock& l) noexcept : lock (l) { lock.lock(); }
    ~SpinLockGuard() { lock.unlock(); }
    SpinLockGuard (const SpinLockGuard&) = delete;
    SpinLockGuard& operator= (const SpinLockGuard&) = delete;

private:
    SpinLock& lock;
};
} // namespace fenvox::reverb::engine

#include "plugin/engine/SpinLock.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace fenvox::reverb::engine
{
namespace
{
    constexpr int maxPauses = 64;

    inline void pause() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
} // namespace

void SpinLock::lock() noexcept
{
    while (flag.exchange (1, std::memory_order_acquire) == 1)
    {
        // Only read while waiting, so the holder's cache line is not stolen by repeated writes.
        int pauses = 1;
        while (flag.load (std::memory_order_relaxed) == 1)
        {
            for (int i = 0; i < pauses; ++i)
                pause();
            if (pauses < maxPauses)
                pauses *= 2;
        }
    }
}

void SpinLock::unlock() noexcept
{
    flag.exchange (0, std::memory_order_release);
}
} // namespace fenvox::reverb::engine

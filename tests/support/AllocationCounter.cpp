/*
 * Replaces the global allocation functions, and outside sanitizer builds the C allocators and
 * pthread_mutex_lock, with versions that count before forwarding to the real ones. The counters
 * are per thread and rise only while a guard is alive on that thread. They are never reset: a
 * guard remembers their values at its start and reports the difference.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include <dlfcn.h>
#include <pthread.h>

#if ! defined(NELLO_SANITIZED)
// The C library's own entry points, which reach the allocator without going through the malloc
// defined below.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
#endif

namespace
{
// A depth rather than a flag, so that the end of an inner guard leaves the outer one counting.
// Constant initial values mean that no constructor runs when malloc touches these variables.
thread_local int armedDepth = 0;
thread_local std::size_t allocationCount = 0;
thread_local std::size_t lockCount = 0;

inline void noteAllocation() noexcept
{
    if (armedDepth > 0)
        ++allocationCount;
}

// operator new counts once itself, so it reaches the C allocator without passing the counting
// malloc below.
void* rawMalloc (std::size_t size) noexcept
{
#if defined(NELLO_SANITIZED)
    return std::malloc (size);
#else
    return __libc_malloc (size);
#endif
}

void* rawAlignedMalloc (std::size_t alignment, std::size_t size) noexcept
{
#if defined(NELLO_SANITIZED)
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 become 128.
    return std::aligned_alloc (alignment, (size + alignment - 1) / alignment * alignment);
#else
    return __libc_memalign (alignment, size);
#endif
}

void* allocateOrThrow (std::size_t size)
{
    noteAllocation();
    // A request for zero bytes becomes one byte, because malloc (0) may return null, which would
    // be taken for a failure and thrown.
    if (void* p = rawMalloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    if (void* p = rawAlignedMalloc (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

namespace nello::test
{
// With two allocations before an inner guard and one during it, the inner guard reports 1 and the
// outer 3.
RealtimeGuard::RealtimeGuard() : allocationsAtStart (allocationCount), locksAtStart (lockCount)
{
    ++armedDepth;
}
RealtimeGuard::~RealtimeGuard()
{
    --armedDepth;
}
std::size_t RealtimeGuard::allocations() const
{
    return allocationCount - allocationsAtStart;
}
std::size_t RealtimeGuard::locks() const
{
    return lockCount - locksAtStart;
}
} // namespace nello::test

void* operator new (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new (std::size_t size, std::align_val_t a)
{
    return allocateAlignedOrThrow (size, a);
}
void* operator new[] (std::size_t size, std::align_val_t a)
{
    return allocateAlignedOrThrow (size, a);
}
// The nothrow forms hand a null result to the caller instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return rawMalloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return rawMalloc (size == 0 ? 1 : size);
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}
// Aligned blocks also come from the C allocator, so plain free releases them and the alignment is
// not needed.
void operator delete (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}

#if ! defined(NELLO_SANITIZED)
// Outside sanitizer builds the C allocators and the mutex lock are interposed as well, so that
// allocations made by C libraries (FFTW, the C runtime) and locks behind std::mutex are seen too.
extern "C"
{
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);

void* malloc (std::size_t size)
{
    noteAllocation();
    // Calling malloc here would recurse without end.
    return __libc_malloc (size);
}
void* calloc (std::size_t n, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (n, size);
}
void* realloc (void* p, std::size_t size)
{
    // Every call counts as one allocation, even when the block could be resized in place.
    noteAllocation();
    return __libc_realloc (p, size);
}
void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}
void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}
int posix_memalign (void** out, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    // The alignment must be a power of two no smaller than a pointer: 24 & 23 leaves 16 and is
    // refused, 16 & 15 is 0 and passes. Errors are returned, and *out stays untouched.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *out = p;
    return 0;
}

using MutexLockFunction = int (*) (pthread_mutex_t*);
static MutexLockFunction realMutexLock = nullptr;

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (armedDepth > 0)
        ++lockCount;
    // RTLD_NEXT finds the next definition after this one, the real lock; the address is kept for
    // later calls.
    if (realMutexLock == nullptr)
        realMutexLock = reinterpret_cast<MutexLockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    return realMutexLock (mutex);
}
}

namespace nello::test
{
bool canCountLocks()
{
    return true;
}
} // namespace nello::test
#else
namespace nello::test
{
// Here lockCount stays at zero, so a guard's locks() says nothing about whether a mutex was taken.
bool canCountLocks()
{
    return false;
}
} // namespace nello::test
#endif

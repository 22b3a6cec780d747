#pragma once

#include "dsp/AlignedMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace fenvox::reverb::engine
{
/** Zeroed storage for one of the engine's plain records, from malloc: every pointer member starts
    null, so a record's free function can release a partly made record. Throws std::bad_alloc. */
template <typename Record>
Record* allocateRecord()
{
    static_assert (std::is_trivial_v<Record>, "records are plain structures");
    void* memory = std::calloc (1, sizeof (Record));
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<Record*> (memory);
}

template <typename Record>
void releaseRecord (Record* record) noexcept
{
    std::free (record);
}

/** N zeroed, 64-byte aligned samples; throws std::bad_alloc. */
inline float* allocateSamples (std::uint64_t count)
{
    return static_cast<float*> (kdsp::allocateAlignedZeroed (static_cast<std::size_t> (count) * sizeof (float)));
}

inline void releaseSamples (float* samples) noexcept { kdsp::freeAligned (samples); }

/** Deletes one DSP object held by a record and nulls the member. */
template <typename Object>
void destroyObject (Object*& object) noexcept
{
    delete object;
    object = nullptr;
}

inline void destroySamples (float*& samples) noexcept
{
    releaseSamples (samples);
    samples = nullptr;
}

/** Frees a partly made record when its make function throws, then passes the exception on. */
template <typename Record, typename Build, typename Free>
Record* buildRecord (Build&& build, Free&& release)
{
    Record* record = allocateRecord<Record>();
    try
    {
        build (*record);
    }
    catch (...)
    {
        release (record);
        throw;
    }
    return record;
}
} // namespace fenvox::reverb::engine

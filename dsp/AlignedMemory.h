#pragma once

#include <cstddef>

namespace fenvox::kdsp
{
/** Spectra are kept on 64-byte boundaries so that every SIMD load of the kernels is aligned. */
inline constexpr std::size_t spectrumAlignment = 64;

/** Zeroed storage of the given size on a 64-byte boundary; throws std::bad_alloc on failure.
    A size of 0 gives a valid, unique pointer. */
void* allocateAlignedZeroed (std::size_t bytes);

/** Releases storage from allocateAlignedZeroed; null is ignored. */
void freeAligned (void* memory) noexcept;
} // namespace fenvox::kdsp

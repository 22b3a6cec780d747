#pragma once

#include "dsp/Complex.h"

#include <cstdint>

namespace fenvox::kdsp
{
/** A planned single-precision real transform of one length, both directions, out of place. */
struct RealDft;
using RealDftHandle = RealDft*;

/** Plans the transform of length real samples <-> length / 2 + 1 complex values. The plan is FFTW's
    heuristic estimate, not a timed choice, so every process computes the same bytes. Planning
    allocates and locks, so it belongs to construction, never to the audio thread. Safe to call
    from several threads at once.
    Throws std::invalid_argument for a length of 0 or above 2^31 - 1, and std::runtime_error when
    the transform library cannot plan the transform. */
RealDftHandle makeRealDft (std::uint64_t length);

/** length real samples -> length / 2 + 1 complex values, unscaled. time is left untouched. Both
    arrays must be 64-byte aligned (as allocateAlignedZeroed gives) and must not overlap. */
void runForwardDft (RealDftHandle handle, const float* time, Complex* spectrum) noexcept;

/** length / 2 + 1 complex values -> length real samples, unscaled, so a forward and a backward
    pass multiply by length. The spectrum is used as scratch and holds garbage afterwards. Both
    arrays must be 64-byte aligned and must not overlap. */
void runBackwardDft (RealDftHandle handle, Complex* spectrum, float* time) noexcept;

/** Releases a handle; an empty handle is ignored. Safe to call from several threads at once. */
void freeRealDft (RealDftHandle handle) noexcept;

/** Owns one handle and frees it. */
struct RealDftDeleter
{
    void operator() (RealDft* handle) const noexcept { freeRealDft (handle); }
};
} // namespace fenvox::kdsp

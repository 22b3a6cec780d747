#pragma once

namespace fenvox::kdsp
{
/** One single-precision complex value, real part first: the layout of the transform's output. */
struct Complex
{
    float re = 0.0f;
    float im = 0.0f;
};

static_assert (sizeof (Complex) == 8, "complex values are two packed floats");
} // namespace fenvox::kdsp

#pragma once

#include <cstdint>

namespace fenvox::irsynth
{
/** PCG-XSH-RR 64/32: a small generator whose output is fixed by its algorithm, so a seed gives the
    same impulse responses on every platform and standard library. Each (seed, stream) pair is an
    independent sequence. */
class Pcg32
{
public:
    Pcg32 (std::uint64_t seed, std::uint64_t stream) noexcept : increment ((stream << 1u) | 1u)
    {
        next();
        state += seed;
        next();
    }

    std::uint32_t next() noexcept
    {
        const auto old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto shifted = static_cast<std::uint32_t> (((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t> (old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    /** Uniform in [0, 1). */
    double uniform() noexcept { return next() * (1.0 / 4294967296.0); }

    /** Uniform in [-1, 1). */
    double bipolar() noexcept { return 2.0 * uniform() - 1.0; }

private:
    std::uint64_t state = 0;
    std::uint64_t increment;
};
} // namespace fenvox::irsynth

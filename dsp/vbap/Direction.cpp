/*
 * Keeps a direction as vector and angles together: the arithmetic methods that return a direction
 * go through fromXyz, which derives the angles anew from the result. rotateToward builds on them
 * to move a given angle along a great circle. Degenerate input is not caught in the arithmetic; it
 * shows up as a zero or non-finite vector, and isUsableVector is the test for it.
 */
#include "dsp/vbap/Direction.h"

#include <algorithm>
#include <cmath>

namespace fenvox::kdsp::vbap
{
namespace
{
    constexpr float degreesToRadians = 0.017453292f;
    constexpr float pi = 3.1415927f;

    float sinDegrees (float degrees) noexcept
    {
        return std::sin (degrees * pi / 180.0f);
    }
} // namespace

Direction Direction::fromAngles (float az, float el) noexcept
{
    const double a = az * degreesToRadians;
    const double e = el * degreesToRadians;
    Direction d;
    d.azimuth = az;
    d.elevation = el;
    d.x = static_cast<float> (std::cos (a) * std::cos (e));
    d.y = static_cast<float> (std::sin (a) * std::cos (e));
    d.z = static_cast<float> (std::sin (e));
    return d;
}

Direction Direction::fromXyz (float vx, float vy, float vz) noexcept
{
    // Doubles keep the squares below from overflowing for large float components.
    const double x = vx, y = vy, z = vz;
    Direction d;
    d.x = vx;
    d.y = vy;
    d.z = vz;
    d.azimuth = static_cast<float> (std::atan2 (y, x) / degreesToRadians);
    d.elevation = static_cast<float> (std::atan2 (z, std::sqrt (x * x + y * y)) / degreesToRadians);
    return d;
}

Direction Direction::scale (float k) const noexcept
{
    return fromXyz (x * k, y * k, z * k);
}

Direction Direction::divide (float k) const noexcept
{
    return fromXyz (x / k, y / k, z / k);
}

Direction Direction::add (const Direction& o) const noexcept
{
    return fromXyz (x + o.x, y + o.y, z + o.z);
}

Direction Direction::subtract (const Direction& o) const noexcept
{
    return fromXyz (x - o.x, y - o.y, z - o.z);
}

Direction Direction::midpoint (const Direction& o) const noexcept
{
    return add (o).scale (0.5f);
}

Direction Direction::crossNormalized (const Direction& o) const noexcept
{
    const Direction cross = fromXyz (y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    // Parallel vectors give a cross product of length 0, and 0 / 0 turns the components into NaN.
    return cross.divide (cross.norm());
}

float Direction::dot (const Direction& o) const noexcept
{
    return x * o.x + y * o.y + z * o.z;
}

float Direction::angleDegrees (const Direction& o) const noexcept
{
    // The result is the true angle only for unit vectors, since dot does not divide by the
    // lengths.
    return std::acos (std::clamp (dot (o), -1.0f, 1.0f)) / pi * 180.0f;
}

float Direction::norm() const noexcept
{
    return std::sqrt (dot (*this));
}

bool Direction::isUsableVector() const noexcept
{
    return std::isfinite (x) && std::isfinite (y) && std::isfinite (z) && (x != 0.0f || y != 0.0f || z != 0.0f);
}

Direction rotateToward (float azimuth, float angle, const Direction& source, const Direction& reference) noexcept
{
    float c = source.angleDegrees (reference);
    // An opposite reference lies on every great circle through the source, so it names none.
    const bool degenerate = std::fabs (c) < 1.0f || sinDegrees (180.0f - c) == 0.0f || ! reference.isUsableVector();
    // At the source's own azimuth, which Spreader3D passes, this fallback is perpendicular to the
    // source, so c becomes about 90.
    const Direction toward = degenerate ? Direction::fromAngles (azimuth + 90.0f, 0.0f) : reference;
    if (degenerate)
        c = source.angleDegrees (toward);

    float d = sinDegrees (180.0f - c);
    if (d == 0.0f)
        d = 0.0000001f;
    // Spherical interpolation: the weights are sin (c - angle) / sin (c) and sin (angle) / sin
    // (c). With c = 90 and angle = 30 the source counts 0.866 and the target 0.5.
    const Direction u = source.scale (sinDegrees (180.0f - angle - (180.0f - c)) / d);
    const Direction v = toward.scale (sinDegrees (angle) / d);
    const Direction sum = u.add (v);
    const Direction result = sum.divide (sum.norm());
    return result.isUsableVector() ? result : source;
}
} // namespace fenvox::kdsp::vbap

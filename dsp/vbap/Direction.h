#pragma once

namespace fenvox::kdsp::vbap
{
/** A direction as angles in degrees and as a vector. Made from angles it holds a unit vector;
    made from a vector it keeps the vector as given (any length) and derives the angles. Every
    operation returns a new direction made from a vector. */
class Direction
{
public:
    /** Azimuth 0, elevation 0, vector (1, 0, 0). */
    Direction() noexcept = default;

    static Direction fromAngles (float azimuth, float elevation) noexcept;
    static Direction fromXyz (float x, float y, float z) noexcept;

    float getAzimuth() const noexcept { return azimuth; }
    float getElevation() const noexcept { return elevation; }
    float getX() const noexcept { return x; }
    float getY() const noexcept { return y; }
    float getZ() const noexcept { return z; }

    Direction scale (float k) const noexcept;
    Direction divide (float k) const noexcept;
    Direction add (const Direction& other) const noexcept;
    Direction subtract (const Direction& other) const noexcept;
    /** (this + other) x 0.5, not normalised. */
    Direction midpoint (const Direction& other) const noexcept;
    /** The cross product this x other scaled to unit length. */
    Direction crossNormalized (const Direction& other) const noexcept;
    float dot (const Direction& other) const noexcept;
    /** acos of the dot product in degrees; the dot product is clamped to [-1, 1] first, so
        rounding never turns two equal unit vectors into NaN. */
    float angleDegrees (const Direction& other) const noexcept;
    float norm() const noexcept;

    /** True when all three components are finite and not all zero. */
    bool isUsableVector() const noexcept;

private:
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float x = 1.0f;
    float y = 0.0f;
    float z = 0.0f;
};

/** The direction at angle degrees from source on the great circle toward reference. A reference
    within 1 degree of the source is replaced by the horizontal direction at azimuth + 90; so is a
    reference that names no great circle (exactly opposite the source, or not a finite non-zero
    vector). When even that gives no finite direction, the source itself is returned. */
Direction rotateToward (float azimuth, float angle, const Direction& source, const Direction& reference) noexcept;
} // namespace fenvox::kdsp::vbap

/*
 * Checks the direction type, which holds a vector together with its azimuth and elevation in
 * degrees, and the rotation of one direction toward another. Building from angles must give a unit
 * vector, while building from coordinates must keep the length and derive the angles. The
 * arithmetic and angle tests build on both ways, and the rotation tests use them to verify
 * distance, plane and sense of the turn, then the fallback for references that define no plane.
 */
#include "dsp/vbap/Direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using fenvox::kdsp::vbap::Direction;
using fenvox::kdsp::vbap::rotateToward;

namespace
{
// A tolerance of 0 demands exact equality, which the tests use where components must be stored and
// not recomputed.
void expectVector (const Direction& d, float x, float y, float z, float tolerance = 1e-6f)
{
    EXPECT_NEAR (d.getX(), x, tolerance);
    EXPECT_NEAR (d.getY(), y, tolerance);
    EXPECT_NEAR (d.getZ(), z, tolerance);
}

// Read in both directions: one test takes the angles as input and the vector as expectation, the
// other the reverse.
struct AngleCase
{
    float azimuth, elevation, x, y, z;
};

const float cos30 = std::sqrt (3.0f) / 2.0f;
} // namespace

TEST (Direction, DefaultLooksAlongX)
{
    const Direction d;
    EXPECT_EQ (d.getAzimuth(), 0.0f);
    EXPECT_EQ (d.getElevation(), 0.0f);
    expectVector (d, 1, 0, 0, 0.0f);
}

TEST (Direction, FromAnglesGivesAUnitVector)
{
    // Azimuth turns from +x toward +y and elevation rises toward +z. At 45, 45 the horizontal part
    // is cos 45, so x = y = cos 45 * cos 45 = 0.5 and z = sin 45.
    const AngleCase cases[] = {
        { 0, 0, 1, 0, 0 },
        { 90, 0, 0, 1, 0 },
        { 180, 0, -1, 0, 0 },
        { -90, 0, 0, -1, 0 },
        { 0, 90, 0, 0, 1 },
        { 0, -90, 0, 0, -1 },
        { 45, 45, 0.5f, 0.5f, std::sqrt (0.5f) },
    };
    for (const AngleCase& c : cases)
    {
        const Direction d = Direction::fromAngles (c.azimuth, c.elevation);
        SCOPED_TRACE (testing::Message() << c.azimuth << ", " << c.elevation);
        // Exact comparison: the angles must come back as given, since deriving them again from the
        // vector could round them.
        EXPECT_EQ (d.getAzimuth(), c.azimuth);
        EXPECT_EQ (d.getElevation(), c.elevation);
        expectVector (d, c.x, c.y, c.z);
    }
}

TEST (Direction, FromXyzKeepsTheVectorAndDerivesTheAngles)
{
    // Lengths other than 1 are deliberate, as (0, 2, 0) must stay 2 long. The last vector points
    // straight up, where azimuth is undefined and 0 is expected.
    const AngleCase cases[] = {
        { 90, 0, 0, 2, 0 },
        { 0, 45, 1, 0, 1 },
        { -135, 0, -1, -1, 0 },
        { 0, 90, 0, 0, 0.5f },
    };
    for (const AngleCase& c : cases)
    {
        const Direction d = Direction::fromXyz (c.x, c.y, c.z);
        SCOPED_TRACE (testing::Message() << c.x << ", " << c.y << ", " << c.z);
        EXPECT_NEAR (d.getAzimuth(), c.azimuth, 1e-4f);
        EXPECT_NEAR (d.getElevation(), c.elevation, 1e-4f);
        expectVector (d, c.x, c.y, c.z, 0.0f);
    }
}

TEST (Direction, VectorArithmetic)
{
    const Direction a = Direction::fromXyz (1, 2, 3);
    const Direction b = Direction::fromXyz (-2, 0.5f, 4);
    expectVector (a.scale (2), 2, 4, 6);
    expectVector (a.divide (4), 0.25f, 0.5f, 0.75f);
    expectVector (a.add (b), -1, 2.5f, 7);
    expectVector (a.subtract (b), 3, 1.5f, -1);
    expectVector (a.midpoint (b), -0.5f, 1.25f, 3.5f);
    EXPECT_FLOAT_EQ (a.dot (b), 11.0f);
    EXPECT_FLOAT_EQ (a.norm(), std::sqrt (14.0f));
    // The angles of a sum belong to the new vector: (-1, 2.5, 7) has the horizontal length sqrt (1
    // + 6.25), which puts it at about 69 degrees.
    EXPECT_NEAR (a.add (b).getElevation(), std::atan2 (7.0, std::sqrt (7.25)) * 180.0 / M_PI, 1e-4);

    // The plain cross product would be 6 long, so this shows the scaling to length 1. The second
    // line fixes the handedness: z cross x is +y.
    expectVector (Direction::fromXyz (2, 0, 0).crossNormalized (Direction::fromXyz (0, 3, 0)), 0, 0, 1);
    expectVector (Direction::fromXyz (0, 0, 1).crossNormalized (Direction::fromXyz (1, 0, 0)), 0, 1, 0);
}

TEST (Direction, AngleBetweenUnitDirections)
{
    const Direction x = Direction::fromAngles (0, 0);
    EXPECT_NEAR (x.angleDegrees (Direction::fromAngles (90, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR (x.angleDegrees (Direction::fromAngles (180, 0)), 180.0f, 1e-4f);
    EXPECT_NEAR (x.angleDegrees (Direction::fromAngles (30, 0)), 30.0f, 1e-3f);
    // Rounding can push the dot product of a unit vector with itself past 1.
    for (float azimuth = 0.0f; azimuth < 360.0f; azimuth += 7.3f)
    {
        const Direction d = Direction::fromAngles (azimuth, azimuth * 0.25f - 45.0f);
        const float angle = d.angleDegrees (d);
        EXPECT_FALSE (std::isnan (angle)) << azimuth;
        // The arc cosine is steep near 1: a dot product only 6e-8 too small already reads as about
        // 0.02 degrees, hence a limit well above zero.
        EXPECT_LT (angle, 0.05f);
    }
}

TEST (RotateToward, MovesAlongTheGreatCircleTowardTheReference)
{
    const Direction source = Direction::fromAngles (30, 20);
    const Direction reference = Direction::fromAngles (100, -10);
    const Direction r = rotateToward (source.getAzimuth(), 15.0f, source, reference);
    EXPECT_NEAR (r.norm(), 1.0f, 1e-6f);
    EXPECT_NEAR (source.angleDegrees (r), 15.0f, 0.01f);
    // The cross product is normal to the plane of source and reference, so a zero dot product
    // means the turn stayed in that plane. The next check rules out a turn the opposite way.
    EXPECT_NEAR (r.dot (source.crossNormalized (reference)), 0.0f, 1e-6f);
    EXPECT_LT (r.angleDegrees (reference), source.angleDegrees (reference));
}

TEST (RotateToward, ReferencesThatNameNoGreatCircleUseTheHorizontalAtAzimuthPlus90)
{
    const Direction source = Direction::fromAngles (0, 0);
    // NaN makes ordered comparisons false, so this reference shows that it reaches the fallback
    // instead of spreading into the result.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Direction references[] = {
        source,                             // equal to the source
        Direction::fromAngles (0.5f, 0.0f), // within a degree
        Direction::fromAngles (180, 0),     // opposite
        Direction::fromXyz (nan, 0, 0),
        Direction::fromXyz (0, 0, 0),
    };
    for (const Direction& reference : references)
    {
        SCOPED_TRACE (testing::Message() << reference.getX() << ", " << reference.getY() << ", " << reference.getZ());
        // From +x, the fallback turns toward azimuth 90, that is +y: 30 degrees give (cos 30, sin
        // 30, 0), and 90 degrees land on +y itself.
        expectVector (rotateToward (0.0f, 30.0f, source, reference), cos30, 0.5f, 0.0f, 1e-5f);
        expectVector (rotateToward (0.0f, 90.0f, source, reference), 0.0f, 1.0f, 0.0f, 1e-5f);
    }
}

TEST (RotateToward, AngleZeroStaysAtTheSource)
{
    const Direction source = Direction::fromAngles (-60, 35);
    const Direction r = rotateToward (-60.0f, 0.0f, source, Direction::fromAngles (10, 0));
    expectVector (r, source.getX(), source.getY(), source.getZ(), 1e-6f);
}

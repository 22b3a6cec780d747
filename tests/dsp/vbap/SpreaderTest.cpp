/*
 * Checks how a source is widened into several directions that are panned one by one and summed
 * into the gains. A spreader obtains its panning algorithm from the factory it is given, so a
 * recording factory can log the directions and replace the loudspeakers by a fixed gain. Six
 * horizontal directions are expected in two dimensions and sixteen around the source in three. The
 * 3D reference vectors are also checked directly, and one test runs the real algorithm on a ring
 * of loudspeakers.
 */
#include "dsp/vbap/Spreader2D.h"
#include "dsp/vbap/Spreader3D.h"

#include "dsp/Factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace fenvox::kdsp::vbap;
using fenvox::kdsp::Factory;

namespace
{
// Records every direction it is asked to pan and gives all of it to loudspeaker 0.
class RecordingAlgorithm final : public IAlgorithm
{
public:
    explicit RecordingAlgorithm (std::vector<Direction>& log) : directions (log) {}
    std::vector<VbapGain> calculateGains (const Direction& d) const override
    {
        directions.push_back (d);
        // The 2 is normalised to 1 when it is accumulated, so the final gain of loudspeaker 0
        // counts the directions panned.
        return { { 0, 2.0f } };
    }

private:
    std::vector<Direction>& directions;
};

// Owns the log that its algorithms write to by reference, so it must outlive the spreader. The
// tests declare it first for that reason. The setup is ignored, which lets them pass an empty one.
class RecordingFactory final : public Factory
{
public:
    std::unique_ptr<IAlgorithm> createAvoidNegativeAlgorithm (const LoudspeakerSetup&) const override
    {
        return std::make_unique<RecordingAlgorithm> (directions);
    }
    // Mutable because the const creation method has to hand out a writable reference.
    mutable std::vector<Direction> directions;
};

LoudspeakerMatrix pair (std::uint64_t i0, float az0, std::uint64_t i1, float az1)
{
    // Inverse of the 2 x 2 base matrix with the loudspeaker vectors as columns.
    const Direction a = Direction::fromAngles (az0, 0), b = Direction::fromAngles (az1, 0);
    // Equals sin (az1 - az0), about 0.866 for the 60 degree pairs below. Two loudspeakers at the
    // same or opposite azimuths would make it 0 and the inverse undefined.
    const float det = a.getX() * b.getY() - b.getX() * a.getY();
    return { { i0, i1 }, { b.getY() / det, -b.getX() / det, -a.getY() / det, a.getX() / det } };
}

// The last pair joins loudspeaker 5 back to 0; without it, azimuths between -60 and 0 would have
// no pair around them.
const LoudspeakerSetup ring {
    pair (0, 0, 1, 60),     pair (1, 60, 2, 120),   pair (2, 120, 3, 180),
    pair (3, 180, 4, -120), pair (4, -120, 5, -60), pair (5, -60, 0, 0),
};
} // namespace

TEST (VbapSpreader2D, PansSixHorizontalDirectionsAroundTheAzimuth)
{
    // The offsets are the full, half and quarter spread on either side: 8 around 100 gives 92, 96,
    // 98, 102, 104 and 108. The source's elevation is dropped, and spread 0 still pans six times.
    const struct
    {
        Direction source;
        float spread;
        std::vector<float> azimuths;
    } cases[] = {
        { Direction::fromAngles (0, 0), 40, { -40, -20, -10, 10, 20, 40 } },
        { Direction::fromAngles (100, 35), 8, { 92, 96, 98, 102, 104, 108 } },
        { Direction::fromAngles (-30, -10), 0, { -30, -30, -30, -30, -30, -30 } },
    };
    for (const auto& c : cases)
    {
        // A new factory for each case starts with an empty log, so the count of six is that of one
        // call.
        RecordingFactory factory;
        const Spreader2D spreader ({}, factory);
        std::vector<float> gains (2, 0.0f);
        spreader.spread (c.source, c.spread, gains);

        ASSERT_EQ (factory.directions.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
        {
            const Direction& d = factory.directions[i];
            EXPECT_NEAR (d.getAzimuth(), c.azimuths[i], 1e-4f) << i;
            EXPECT_EQ (d.getElevation(), 0.0f);
            EXPECT_NEAR (d.getZ(), 0.0f, 1e-7f);
            EXPECT_NEAR (d.norm(), 1.0f, 1e-6f);
        }
        EXPECT_EQ (gains, (std::vector<float> { 6.0f, 0.0f }));
    }
}

TEST (VbapSpreader2D, SpreadsSymmetricallyOverARealRing)
{
    const std::unique_ptr<ISpreader> spreader = Factory().createSpreader2D (ring);
    std::vector<float> gains (6, 0.0f);
    // Pans -80, -40, -20, 20, 40 and 80. The outer two fall between 60 and 120 degrees on their
    // side, so loudspeakers 2 and 4 get a share, while nothing reaches the one at 180.
    spreader->spread (Direction::fromAngles (0, 0), 80, gains);
    EXPECT_GT (gains[0], gains[1]);
    EXPECT_NEAR (gains[1], gains[5], 1e-5f);
    EXPECT_NEAR (gains[2], gains[4], 1e-5f);
    EXPECT_EQ (gains[3], 0.0f);
}

TEST (VbapSpreader3D, ReferencesSurroundTheSource)
{
    for (const Direction& source : { Direction::fromAngles (0, 0), Direction::fromAngles (75, 30),
                                     Direction::fromAngles (-140, -50), Direction::fromAngles (90, 0) })
        for (float spread : { 10.0f, 45.0f, 90.0f })
        {
            SCOPED_TRACE (testing::Message()
                          << source.getAzimuth() << ", " << source.getElevation() << " spread " << spread);
            const auto refs = Spreader3D::references (source, spread);
            EXPECT_NEAR (source.angleDegrees (refs[0]), spread, 0.01f);
            // The tangent toward ref 0, turned about the source in quarter turns.
            for (std::size_t i = 1; i <= 3; ++i)
            {
                EXPECT_NEAR (refs[i].norm(), 1.0f, 1e-5f) << i;
                EXPECT_NEAR (refs[i].dot (source), 0.0f, 1e-5f) << i;
            }
            EXPECT_NEAR (refs[1].dot (refs[0]), 0.0f, 1e-5f);
            // Ref 0 is cos (spread) * source + sin (spread) * tangent and ref 2 is the reversed
            // tangent, so only the sine remains: about -0.707 at 45 degrees.
            EXPECT_NEAR (refs[2].dot (refs[0]), -std::sin (spread * 3.1415927f / 180.0f), 1e-5f);
            EXPECT_NEAR (refs[3].dot (refs[1]), -1.0f, 1e-5f);
            // Tangents 0..3 are the unit tangent toward ref 0 and its quarter turns (ref 2 is its
            // opposite); refs 4..7 lie between neighbouring tangents, refs 8..15 between the source
            // and a tangent, halfway and three quarters of the way back.
            const Direction tangents[4] = { refs[2].scale (-1.0f), refs[1], refs[2], refs[3] };
            for (std::size_t k = 0; k < 4; ++k)
            {
                SCOPED_TRACE (testing::Message() << "tangent " << k);
                EXPECT_NEAR (refs[4 + k].dot (tangents[k]), 0.5f, 1e-5f);
                // The modulo closes the circle: ref 7 lies between tangent 3 and tangent 0.
                EXPECT_NEAR (refs[4 + k].dot (tangents[(k + 1) % 4]), 0.5f, 1e-5f);
                EXPECT_NEAR (refs[4 + k].dot (source), 0.0f, 1e-5f);
                EXPECT_NEAR (refs[8 + k].dot (tangents[k]), 0.5f, 1e-5f);
                EXPECT_NEAR (refs[8 + k].dot (source), 0.5f, 1e-5f);
                // A quarter tangent plus three quarters source, which is the midpoint between ref
                // 8 + k and the source.
                EXPECT_NEAR (refs[12 + k].dot (tangents[k]), 0.25f, 1e-5f);
                EXPECT_NEAR (refs[12 + k].dot (source), 0.75f, 1e-5f);
            }
            for (std::size_t i = 0; i < refs.size(); ++i)
            {
                // Midpoints are not scaled back to length 1. The shortest, half and half of two
                // perpendicular unit vectors, is about 0.707 long, and the quarter mix about 0.79.
                EXPECT_GE (refs[i].norm(), 0.7f) << i;
                EXPECT_LE (refs[i].norm(), 1.0f + 1e-5f) << i;
                EXPECT_GE (refs[i].dot (source), -1e-5f) << i;
            }
        }
}

TEST (VbapSpreader3D, PansSixteenDirectionsAroundTheSource)
{
    RecordingFactory factory;
    const Spreader3D spreader ({}, factory);
    const Direction source = Direction::fromAngles (20, 15);
    std::vector<float> gains (1, 0.0f);
    spreader.spread (source, 30, gains);

    ASSERT_EQ (factory.directions.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
    {
        const Direction& d = factory.directions[i];
        // Unlike the references, the directions that are panned must have unit length.
        EXPECT_NEAR (d.norm(), 1.0f, 1e-5f) << i;
        const float angle = source.angleDegrees (d);
        EXPECT_GT (angle, 10.0f) << i;
        EXPECT_LT (angle, 45.0f) << i;
        // Only the first four are held to the exact spread; the others just have to stay within
        // the looser band above.
        if (i < 4)
        {
            EXPECT_NEAR (angle, 30.0f, 0.01f) << i;
        }
    }
    EXPECT_FLOAT_EQ (gains[0], 16.0f);
}

TEST (VbapSpreader3D, SpreadZeroPansTheSourceItself)
{
    RecordingFactory factory;
    const Spreader3D spreader ({}, factory);
    const Direction source = Direction::fromAngles (-50, 40);
    std::vector<float> gains (1, 0.0f);
    spreader.spread (source, 0, gains);
    ASSERT_EQ (factory.directions.size(), 16u);
    // The tolerance is wide because the arc cosine magnifies rounding for nearly equal directions.
    for (const Direction& d : factory.directions)
        EXPECT_NEAR (source.angleDegrees (d), 0.0f, 0.05f);
}

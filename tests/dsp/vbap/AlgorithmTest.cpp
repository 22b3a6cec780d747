/*
 * Pins down how loudspeaker gains are computed from a direction: the matrix that surrounds the
 * direction is chosen and its inverse is multiplied by the direction vector. The setups are built
 * from axis-aligned loudspeakers, so an expected gain is simply a component of the direction, with
 * its sign turned for a loudspeaker on a negative axis. Other cases cover refused setups, ties,
 * matrices of mixed size and the variant that discards results with a clearly negative gain.
 */
#include "dsp/vbap/Algorithm.h"

#include "dsp/Factory.h"
#include "dsp/vbap/AvoidNegativeAlgorithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

using namespace fenvox::kdsp::vbap;
using fenvox::kdsp::Factory;

namespace
{
// With orthonormal loudspeaker vectors the inverse base matrix is the transpose, so its rows are
// the loudspeaker vectors themselves.
LoudspeakerMatrix orthonormal (std::vector<std::uint64_t> indices, std::vector<Direction> speakers)
{
    // Indices and inverse rows must be in the same order, because row i yields the gain reported
    // for indices[i]. Two loudspeakers give a 2 x 2 matrix without z, three give a 3 x 3 one.
    LoudspeakerMatrix m { std::move (indices), {} };
    for (const Direction& s : speakers)
    {
        m.inverseMatrix.push_back (s.getX());
        m.inverseMatrix.push_back (s.getY());
        if (speakers.size() == 3)
            m.inverseMatrix.push_back (s.getZ());
    }
    return m;
}

const Direction px = Direction::fromXyz (1, 0, 0), nx = Direction::fromXyz (-1, 0, 0);
const Direction py = Direction::fromXyz (0, 1, 0), ny = Direction::fromXyz (0, -1, 0);
const Direction pz = Direction::fromXyz (0, 0, 1), nz = Direction::fromXyz (0, 0, -1);

// Loudspeakers 0..5 at +x, -x, +y, -y, +z, -z; four of the eight octant triplets.
LoudspeakerSetup octants()
{
    return {
        orthonormal ({ 1, 3, 5 }, { nx, ny, nz }),
        orthonormal ({ 0, 3, 4 }, { px, ny, pz }),
        orthonormal ({ 0, 2, 4 }, { px, py, pz }),
        orthonormal ({ 1, 2, 4 }, { nx, py, pz }),
    };
}

// Order counts as well as content. The size assertion returns from this helper before the loop
// could index past the shorter list.
void expectGains (const std::vector<VbapGain>& gains, const std::vector<VbapGain>& expected)
{
    ASSERT_EQ (gains.size(), expected.size());
    for (std::size_t i = 0; i < gains.size(); ++i)
    {
        EXPECT_EQ (gains[i].index, expected[i].index) << "entry " << i;
        EXPECT_NEAR (gains[i].gain, expected[i].gain, 1e-6f) << "entry " << i;
    }
}

// Only Error is caught here. An exception of another type leaves the helper and fails the test, so
// the type is checked along with the exact message.
template <typename Error>
void expectError (const LoudspeakerSetup& setup, const char* message)
{
    try
    {
        Algorithm algorithm (setup);
        ADD_FAILURE() << "no exception";
    }
    catch (const Error& e)
    {
        EXPECT_STREQ (e.what(), message);
    }
}
} // namespace

TEST (VbapAlgorithm, RefusesSetupsItCannotPan)
{
    expectError<std::runtime_error> ({}, "loudspeaker matrices are empty");
    // The inverse gets count * count entries, so its size agrees with the number of loudspeakers
    // and only that number can be the reason for the refusal.
    for (std::size_t count : { 0u, 1u, 4u })
        expectError<std::out_of_range> (
            { LoudspeakerMatrix { std::vector<std::uint64_t> (count), std::vector<float> (count * count) } },
            "the number of loudspeakers in one LoudspeakerMatrix should be 2 or 3");
}

TEST (VbapAlgorithm, ChoosesTheTripletAroundTheDirection)
{
    const LoudspeakerSetup setup = octants();
    const Algorithm algorithm (setup);
    // The components are about (0.81, 0.47, 0.34), all positive, so only the third triplet, +x +y
    // +z, gives no negative gain.
    const Direction d = Direction::fromAngles (30, 20);
    expectGains (algorithm.calculateGains (d), { { 0, d.getX() }, { 2, d.getY() }, { 4, d.getZ() } });
    // Here x is about -0.49. The -x loudspeaker's row turns it into the positive gain 0.49, which
    // makes the fourth triplet the match.
    const Direction e = Direction::fromAngles (120, 10);
    expectGains (algorithm.calculateGains (e), { { 1, -e.getX() }, { 2, e.getY() }, { 4, e.getZ() } });
}

TEST (VbapAlgorithm, AmongEquallyGoodMatricesTheFirstWins)
{
    // Both matrices give identical gains, so the index of the first entry is what reveals which
    // one was taken.
    const LoudspeakerMatrix a = orthonormal ({ 0, 2, 4 }, { px, py, pz });
    const LoudspeakerMatrix b = orthonormal ({ 7, 8, 9 }, { px, py, pz });
    const Direction d = Direction::fromAngles (40, 30);
    const LoudspeakerSetup ab { a, b }, ba { b, a };
    EXPECT_EQ (Algorithm (ab).calculateGains (d)[0].index, 0u);
    EXPECT_EQ (Algorithm (ba).calculateGains (d)[0].index, 7u);
}

TEST (VbapAlgorithm, PairsIgnoreElevation)
{
    const LoudspeakerSetup quad {
        orthonormal ({ 0, 1 }, { px, py }),
        orthonormal ({ 1, 2 }, { py, nx }),
        orthonormal ({ 2, 3 }, { nx, ny }),
        orthonormal ({ 3, 0 }, { ny, px }),
    };
    const Algorithm algorithm (quad);
    const float g = std::sqrt (0.5f);
    expectGains (algorithm.calculateGains (Direction::fromAngles (45, 0)), { { 0, g }, { 1, g } });
    // Elevation 60 shortens the horizontal part to cos 60 = 0.5, and the gains shrink with it to
    // about 0.354 each: they are not scaled back to unit energy here.
    expectGains (algorithm.calculateGains (Direction::fromAngles (-135, 60)), { { 2, g * 0.5f }, { 3, g * 0.5f } });
}

TEST (VbapAlgorithm, MatricesThatDoNotFitTheFirstAreSkipped)
{
    const Direction d = Direction::fromAngles (30, 20);
    LoudspeakerMatrix shortInverse = orthonormal ({ 0, 2, 4 }, { px, py, pz });
    // Eight values instead of nine: the loudspeaker count still matches the first matrix, but the
    // inverse no longer does.
    shortInverse.inverseMatrix.resize (8);
    // The first triplet faces away from d and is the worst possible choice. Each of the others
    // would give positive gains if it were evaluated, so a skipped check would change the result.
    const LoudspeakerSetup mixed {
        orthonormal ({ 1, 3, 5 }, { nx, ny, nz }),
        orthonormal ({ 0, 2 }, { px, py }),
        shortInverse,
        LoudspeakerMatrix { { 0, 2, 4, 5 }, std::vector<float> (16, 1.0f) },
    };
    // Only the first triplet can be evaluated: its gains, negative as they are.
    expectGains (Algorithm (mixed).calculateGains (d), { { 1, -d.getX() }, { 3, -d.getY() }, { 5, -d.getZ() } });

    // With no matrix to evaluate, the result still has three entries, one per loudspeaker of the
    // first matrix, but with index 0 and gain 0 instead of the indices 4, 5 and 6.
    LoudspeakerMatrix emptyInverse = orthonormal ({ 4, 5, 6 }, { px, py, pz });
    emptyInverse.inverseMatrix.clear();
    const LoudspeakerSetup none { emptyInverse };
    expectGains (Algorithm (none).calculateGains (d), { { 0, 0 }, { 0, 0 }, { 0, 0 } });
}

TEST (VbapAvoidNegativeAlgorithm, DropsClearlyNegativeGains)
{
    const struct
    {
        float third;
        bool kept;
    } cases[] = { { -0.02f, false }, { -0.0101f, false }, { -0.01f, true }, { -0.005f, true }, { 0.3f, true } };
    // The limit itself is kept: -0.01 passes and -0.0101 does not. One gain below it empties the
    // whole result, including the good gains 0.9 and 0.2.
    for (const auto& c : cases)
    {
        // For the default direction (1, 0, 0) the gains are the inverse matrix's first column.
        const LoudspeakerSetup setup { LoudspeakerMatrix { { 3, 4, 5 }, { 0.9f, 0, 0, 0.2f, 0, 0, c.third, 0, 0 } } };
        const auto gains = Factory().createAvoidNegativeAlgorithm (setup)->calculateGains (Direction());
        if (c.kept)
            expectGains (gains, { { 3, 0.9f }, { 4, 0.2f }, { 5, c.third } });
        else
            EXPECT_TRUE (gains.empty()) << c.third;
    }
}

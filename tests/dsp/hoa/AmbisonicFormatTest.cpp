/*
 * Checks the FuMa and SN3D encoders, which turn a direction in degrees into one gain per Ambisonic
 * channel, against known values and a reference computed here. The reference runs from legendre
 * and factorial through sn3dReference, which yields 16 values in ACN order, to fumaReference,
 * which reorders and reweights them. make hides both encoders behind IFormat so that a loop over
 * Kind can cover them. encode returns a reference to a vector that the next call on the same
 * format overwrites, which decides where a test must copy.
 */
#include "dsp/hoa/FuMaFormat.h"
#include "dsp/hoa/SN3DFormat.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using fenvox::kdsp::hoa::Direction;
using fenvox::kdsp::hoa::FuMaFormat;
using fenvox::kdsp::hoa::IFormat;
using fenvox::kdsp::hoa::SN3DFormat;

namespace
{
enum class Kind
{
    fuma,
    sn3d
};

// Any Kind but fuma yields SN3D, so a new one needs a branch here and in name. An exception from
// the constructor passes through to the caller, which the refusal test relies on.
std::unique_ptr<IFormat> make (Kind kind, std::uint64_t channels)
{
    if (kind == Kind::fuma)
        return std::make_unique<FuMaFormat> (channels);
    return std::make_unique<SN3DFormat> (channels);
}

const char* name (Kind kind)
{
    return kind == Kind::fuma ? "FuMa" : "SN3D";
}

// Associated Legendre function without the Condon-Shortley phase, by the standard recurrence.
double legendre (int l, int m, double x)
{
    // Needs 0 <= m <= l and x within [-1, 1], or the root below is NaN. After the loop pmm is the
    // value for l = m: the product of the odd numbers up to 2m - 1, times s to the power m.
    double pmm = 1.0;
    const double s = std::sqrt (1.0 - x * x);
    for (int i = 1; i <= m; ++i)
        pmm *= (2 * i - 1) * s;
    if (l == m)
        return pmm;
    // The value for degree m + 1; the loop then climbs one degree at a time from the two before
    // it. For l = 2 and m = 0 it gives (3 * x * x - 1) / 2.
    double pm1 = x * (2 * m + 1) * pmm;
    for (int ll = m + 2; ll <= l; ++ll)
    {
        const double pll = ((2 * ll - 1) * x * pm1 - (ll + m - 1) * pmm) / (ll - m);
        pmm = pm1;
        pm1 = pll;
    }
    return pm1;
}

double factorial (int n)
{
    // The largest argument used here is l + am = 6, giving 720; 0 gives 1.
    return n <= 1 ? 1.0 : n * factorial (n - 1);
}

// Real SN3D spherical harmonics in ACN order, evaluated from their general definition.
std::vector<double> sn3dReference (double azimuthDeg, double elevationDeg)
{
    const double pi = 3.14159265358979323846;
    const double a = azimuthDeg * pi / 180.0;
    const double e = elevationDeg * pi / 180.0;
    std::vector<double> y (16);
    for (int l = 0; l <= 3; ++l)
        for (int m = -l; m <= l; ++m)
        {
            const int am = std::abs (m);
            // For l = 1 and am = 1 this is sqrt (2 * 0! / 2!) = 1.
            const double n = std::sqrt ((m == 0 ? 1.0 : 2.0) * factorial (l - am) / factorial (l + am));
            const double angular = m >= 0 ? std::cos (am * a) : std::sin (am * a);
            // Degree l starts at index l * l, so l = 2, m = -1 lands at 4 + 2 - 1 = 5. The
            // argument is the sine because elevation is measured from the horizontal plane.
            y[static_cast<std::size_t> (l * l + l + m)] = n * legendre (l, am, std::sin (e)) * angular;
        }
    return y;
}

// Furse-Malham from SN3D: the usual channel map and weights.
std::vector<double> fumaReference (double azimuthDeg, double elevationDeg)
{
    const std::vector<double> s = sn3dReference (azimuthDeg, elevationDeg);
    // The row number is the FuMa channel and acn the SN3D value it comes from, so FuMa channel 1
    // takes ACN 3. Rows 0 to 3 use only ACN 0 to 3 and rows 4 to 8 only ACN 4 to 8, which is why a
    // lower order is still a prefix of this list.
    const struct
    {
        int acn;
        double weight;
    } map[16] = {
        { 0, 1.0 / std::sqrt (2.0) },
        { 3, 1.0 },
        { 1, 1.0 },
        { 2, 1.0 },
        { 6, 1.0 },
        { 7, 2.0 / std::sqrt (3.0) },
        { 5, 2.0 / std::sqrt (3.0) },
        { 8, 2.0 / std::sqrt (3.0) },
        { 4, 2.0 / std::sqrt (3.0) },
        { 12, 1.0 },
        { 13, std::sqrt (45.0 / 32.0) },
        { 11, std::sqrt (45.0 / 32.0) },
        { 14, 3.0 / std::sqrt (5.0) },
        { 10, 3.0 / std::sqrt (5.0) },
        { 15, std::sqrt (8.0 / 5.0) },
        { 9, std::sqrt (8.0 / 5.0) },
    };
    std::vector<double> f (16);
    for (std::size_t i = 0; i < 16; ++i)
        f[i] = s[static_cast<std::size_t> (map[i].acn)] * map[i].weight;
    return f;
}

struct KnownValue
{
    Kind kind;
    std::uint64_t channels;
    Direction direction;
    std::size_t index;
    float expected;
};
} // namespace

TEST (AmbisonicFormat, OtherChannelCountsAreRefused)
{
    // Valid counts are (order + 1) squared for orders 1 to 3. The list holds neighbours of these
    // and the squares just outside, 1 and 25.
    for (Kind kind : { Kind::fuma, Kind::sn3d })
        for (std::uint64_t channels : { 0u, 1u, 3u, 5u, 8u, 10u, 15u, 17u, 25u })
        {
            const std::string expected = std::string (kind == Kind::fuma ? "FuMaFormat" : "SN3DFormat")
                                         + ": the channel count must be 4, 9 or 16, not " + std::to_string (channels);
            try
            {
                make (kind, channels);
                // ADD_FAILURE does not return, so the remaining counts are still tried.
                ADD_FAILURE() << name (kind) << " accepted " << channels << " channels";
            }
            catch (const std::invalid_argument& e)
            {
                EXPECT_EQ (e.what(), expected);
            }
        }
}

TEST (AmbisonicFormat, KnownDirections)
{
    const float invSqrt2 = 0.70710678f;
    // At azimuth 90 SN3D value 8 is sqrt (3) / 2 * cos (180 degrees), about -0.866; the FuMa
    // weight 2 / sqrt (3) makes it -1 at index 7.
    const KnownValue cases[] = {
        { Kind::fuma, 4, { 0, 0 }, 0, invSqrt2 },     { Kind::fuma, 4, { 0, 0 }, 1, 1.0f },
        { Kind::fuma, 4, { 0, 0 }, 2, 0.0f },         { Kind::fuma, 4, { 0, 0 }, 3, 0.0f },
        { Kind::sn3d, 4, { 0, 0 }, 0, 1.0f },         { Kind::sn3d, 4, { 0, 0 }, 1, 0.0f },
        { Kind::sn3d, 4, { 0, 0 }, 2, 0.0f },         { Kind::sn3d, 4, { 0, 0 }, 3, 1.0f },
        { Kind::sn3d, 9, { 90, 0 }, 1, 1.0f },        { Kind::sn3d, 9, { 90, 0 }, 4, 0.0f },
        { Kind::sn3d, 9, { 90, 0 }, 8, -0.8660254f }, { Kind::fuma, 9, { 90, 0 }, 2, 1.0f },
        { Kind::fuma, 9, { 90, 0 }, 7, -1.0f },       { Kind::fuma, 16, { 0, 90 }, 1, 0.0f },
        { Kind::fuma, 16, { 0, 90 }, 2, 0.0f },       { Kind::fuma, 16, { 0, 90 }, 3, 1.0f },
        { Kind::fuma, 16, { 0, 90 }, 4, 1.0f },       { Kind::fuma, 16, { 0, 90 }, 7, 0.0f },
        { Kind::fuma, 16, { 0, 90 }, 9, 1.0f },       { Kind::fuma, 16, { 0, 90 }, 14, 0.0f },
        { Kind::sn3d, 16, { 0, 90 }, 1, 0.0f },       { Kind::sn3d, 16, { 0, 90 }, 2, 1.0f },
        { Kind::sn3d, 16, { 0, 90 }, 3, 0.0f },       { Kind::sn3d, 16, { 0, 90 }, 6, 1.0f },
        { Kind::sn3d, 16, { 0, 90 }, 8, 0.0f },       { Kind::sn3d, 16, { 0, 90 }, 12, 1.0f },
        { Kind::sn3d, 16, { 0, 90 }, 15, 0.0f },
    };
    for (const KnownValue& c : cases)
    {
        const auto format = make (c.kind, c.channels);
        const std::vector<float>& v = format->encode (c.direction);
        ASSERT_EQ (v.size(), c.channels);
        EXPECT_NEAR (v[c.index], c.expected, 1e-6f)
            << name (c.kind) << " (" << c.direction.azimuth << ", " << c.direction.elevation << ") index " << c.index;
    }
}

TEST (AmbisonicFormat, MatchesTheSphericalHarmonicsAtRandomDirections)
{
    std::mt19937 random (20261227);
    std::uniform_real_distribution<float> azimuth (-180.0f, 180.0f);
    std::uniform_real_distribution<float> elevation (-90.0f, 90.0f);
    FuMaFormat fuma (16);
    SN3DFormat sn3d (16);
    for (int n = 0; n < 200; ++n)
    {
        const Direction d { azimuth (random), elevation (random) };
        const std::vector<double> fumaExpected = fumaReference (d.azimuth, d.elevation);
        const std::vector<double> sn3dExpected = sn3dReference (d.azimuth, d.elevation);
        // The two references belong to different formats, so the second encode does not disturb
        // the first result.
        const std::vector<float>& fumaValues = fuma.encode (d);
        const std::vector<float>& sn3dValues = sn3d.encode (d);
        for (std::size_t i = 0; i < 16; ++i)
        {
            EXPECT_NEAR (fumaValues[i], fumaExpected[i], 2e-5)
                << "FuMa (" << d.azimuth << ", " << d.elevation << ") index " << i;
            EXPECT_NEAR (sn3dValues[i], sn3dExpected[i], 2e-5)
                << "SN3D (" << d.azimuth << ", " << d.elevation << ") index " << i;
        }
    }
}

TEST (AmbisonicFormat, LowerOrdersAreThePrefixOfThirdOrder)
{
    const Direction d { 37.0f, -21.0f };
    for (Kind kind : { Kind::fuma, Kind::sn3d })
    {
        // Must be a copy, because the temporary format is destroyed at the end of this statement.
        const std::vector<float> full = make (kind, 16)->encode (d);
        for (std::uint64_t channels : { 4u, 9u })
        {
            const auto format = make (kind, channels);
            const std::vector<float>& v = format->encode (d);
            // Compared without a tolerance: a lower order has to produce the very same floats as
            // third order.
            EXPECT_EQ (v, std::vector<float> (full.begin(), full.begin() + static_cast<std::ptrdiff_t> (channels)))
                << name (kind) << " " << channels;
        }
    }
}

TEST (AmbisonicFormat, EncodeRewritesTheSameVectorWithoutAllocating)
{
    for (Kind kind : { Kind::fuma, Kind::sn3d })
    {
        auto format = make (kind, 16);
        const std::vector<float>* first = &format->encode ({ 10.0f, 20.0f });
        // Copied before the next encode overwrites the vector that first points to.
        const std::vector<float> before = *first;
        const std::vector<float>* second = nullptr;
        EXPECT_REALTIME_SAFE (second = &format->encode ({ -120.0f, 5.0f }));
        EXPECT_EQ (first, second);
        EXPECT_NE (*second, before);
    }
}

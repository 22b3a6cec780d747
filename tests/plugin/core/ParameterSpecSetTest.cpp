/*
 * Checks the table of parameter specs and the helpers around it: the id hash used as lookup key,
 * the seven entries with their setters, and the reverb name list that fills the choice spec.
 * Expected float specs live in one table that several tests walk, and setters are run against a
 * fake engine that records the operation and value it receives. The name tests need no spec set
 * and work on plain lists.
 */
#include "tests/plugin/core/ParameterTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <boost/container_hash/hash.hpp>

#include <gmock/gmock.h>

namespace
{
using fenvox::reverb::ParameterSpecSet;
using fenvox::reverb::core::hashParameterId;
using fenvox::reverb::core::ParameterKind;
using fenvox::reverb::core::ParameterSpec;
using fenvox::reverb::core::ParameterSpecChoice;
using fenvox::reverb::core::ParameterSpecFloat;
using nello::test::FakeEngine;

// Reference result for the id hash: start at 0 and combine one char at a time. The element type
// matters, since a signed char above 0x7f enters as a negative number.
std::uint64_t boostCombined (const std::string& text)
{
    std::size_t seed = 0;
    for (const char c : text)
        boost::hash_combine (seed, c);
    return seed;
}

TEST (ParameterIdHash, MatchesKnownValuesAndBoostsHashCombine)
{
    // With no characters nothing is mixed in, so the starting seed 0 comes back.
    EXPECT_EQ (hashParameterId (""), 0u);
    // A fixed result holds the hash in place independently of the Boost library it is compared
    // with below.
    EXPECT_EQ (hashParameterId ("abc"), 0x591bb2c715e44a7bull);
    // Includes bytes above 0x7f, which are hashed as negative chars.
    for (const std::string id : { "reverb", "input_level", "pre_delay", "dry_wet", "early_late", "decay",
                                  "output_level", "\xc3\xa9t\xc3\xa9" })
        EXPECT_EQ (hashParameterId (id), boostCombined (id)) << id;
}

// Expected contents of one float spec. The setter is the name the fake engine records when the
// spec's setter runs.
struct FloatRow
{
    const char* id;
    const char* name;
    const char* unit;
    float min, max, defaultValue;
    const char* setter;
};

// The order counts: row i is compared with spec i + 1, because the choice spec comes first.
const FloatRow floatRows[] = {
    { "input_level", "Input Level", "dB", -96.0f, 12.0f, 0.0f, "setInputLevel" },
    { "pre_delay", "Pre Delay", "ms", 0.0f, 500.0f, 0.0f, "setPreDelay" },
    { "dry_wet", "Dry / Wet", "%", 0.0f, 100.0f, 50.0f, "setDryWet" },
    { "early_late", "Early / Late", "%", 0.0f, 100.0f, 50.0f, "setEarlyLate" },
    { "decay", "Decay", "%", 50.0f, 150.0f, 100.0f, "setDecay" },
    { "output_level", "Output Level", "dB", -96.0f, 12.0f, 0.0f, "setOutputLevel" },
};

TEST (ParameterSpecSet, HoldsTheSevenSpecsInOrder)
{
    const ParameterSpecSet specs ({ "A", "B" });
    // Stores addresses, not copies, so the casts below can see the derived types. They stay valid
    // while specs lives.
    std::vector<const ParameterSpec*> visited;
    specs.forEach ([&] (const ParameterSpec& s) { visited.push_back (&s); });
    ASSERT_EQ (visited.size(), 7u);

    // A cast to a reference throws std::bad_cast if the entry has another type, which fails the
    // test at once.
    const auto& reverb = dynamic_cast<const ParameterSpecChoice&> (*visited[0]);
    EXPECT_EQ (reverb.id, "reverb");
    EXPECT_EQ (reverb.name, "Reverb");
    EXPECT_EQ (reverb.kind, ParameterKind::Choice);
    EXPECT_EQ (reverb.unit, "");
    EXPECT_EQ (reverb.choices, (std::vector<std::string> { "A", "B" }));
    // Stays 4 although only two choices were given. The spec does not fit its default to the list.
    EXPECT_EQ (reverb.defaultIndex, 4u);
    EXPECT_EQ (reverb.idHash, hashParameterId ("reverb"));

    for (std::size_t i = 0; i < std::size (floatRows); ++i)
    {
        const auto& row = floatRows[i];
        SCOPED_TRACE (row.id);
        const auto& spec = dynamic_cast<const ParameterSpecFloat&> (*visited[i + 1]);
        EXPECT_EQ (spec.id, row.id);
        EXPECT_EQ (spec.name, row.name);
        EXPECT_EQ (spec.kind, ParameterKind::Float);
        EXPECT_EQ (spec.unit, row.unit);
        EXPECT_EQ (spec.min, row.min);
        EXPECT_EQ (spec.max, row.max);
        EXPECT_EQ (spec.defaultValue, row.defaultValue);
        EXPECT_EQ (spec.skew, 1.0f);
        EXPECT_EQ (spec.idHash, hashParameterId (row.id));
    }
}

TEST (ParameterSpecSet, SettersPassThePlainValueToTheirEngineOperation)
{
    const ParameterSpecSet specs ({});
    for (const auto& row : floatRows)
    {
        FakeEngine engine;
        // 42.5 is above the 12 dB maximum of the levels and below decay's minimum of 50, yet
        // arrives unchanged. Setters neither scale nor clamp, so callers must pass a plain value
        // that is already in range.
        specs.findByIdHash (hashParameterId (row.id)).setter (engine, 42.5f);
        EXPECT_EQ (engine.recorded(), (std::vector<std::pair<std::string, float>> { { row.setter, 42.5f } })) << row.id;
    }
    FakeEngine engine;
    // The choice spec has a setter that can be called but performs no engine operation.
    specs.findByIdHash (hashParameterId ("reverb")).setter (engine, 3.0f);
    EXPECT_TRUE (engine.calls.empty());
}

TEST (ParameterSpecSet, FindsByHashWithoutAllocatingAndRejectsUnknownHashes)
{
    const ParameterSpecSet specs ({});
    const ParameterSpec* found = nullptr;
    // Hashing the id happens inside the measured expression, so both the hash and the lookup must
    // do without allocating.
    EXPECT_REALTIME_SAFE (found = &specs.findByIdHash (hashParameterId ("decay")));
    const auto& decay = dynamic_cast<const ParameterSpecFloat&> (*found);
    EXPECT_EQ (decay.min, 50.0f);
    EXPECT_EQ (decay.max, 150.0f);
    EXPECT_EQ (decay.defaultValue, 100.0f);

    try
    {
        // An unknown hash throws and does not return a null or default spec, so a caller without a
        // handler must be sure of its hash.
        specs.findByIdHash (hashParameterId ("bypass"));
        FAIL() << "expected std::out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "no such parameter spec");
    }
    // The braces make an empty std::function, and calling it throws.
    EXPECT_THROW (specs.forEach ({}), std::bad_function_call);
}

TEST (ReverbNames, AreTheEntryNamesInBundleOrder)
{
    fenvox::reverb::ReverbBundleInfo info;
    // The numbers run 1, 0, 2 and the names are not alphabetical, so sorting by either would give
    // a different list from the one expected.
    info.entries = { { "Hall", 1 }, { "Church", 0 }, { "Plate", 2 } };
    EXPECT_EQ (fenvox::reverb::getReverbNames (info), (std::vector<std::string> { "Hall", "Church", "Plate" }));
    EXPECT_TRUE (fenvox::reverb::getReverbNames ({}).empty());
}

TEST (ReverbNames, ArePaddedWithReservedToTwoHundred)
{
    const auto names = nello::test::numberedNames (5);
    const auto padded = fenvox::reverb::padReverbNames (names);
    ASSERT_EQ (padded.size(), 200u);
    EXPECT_TRUE (std::equal (names.begin(), names.end(), padded.begin()));
    // 5 names plus 195 fillers make 200, and the real names keep their indices at the front.
    EXPECT_EQ (std::count (padded.begin(), padded.end(), "Reserved"), 195);

    EXPECT_EQ (fenvox::reverb::padReverbNames ({}), std::vector<std::string> (200, "Reserved"));
    // Values around the limit: 199 gains one filler, 200 gains none, and 201 and 250 keep their
    // length. Padding only adds and does not cut a longer list.
    for (const std::size_t count : { 199u, 200u, 201u, 250u })
    {
        const auto exact = nello::test::numberedNames (count);
        const auto result = fenvox::reverb::padReverbNames (exact);
        EXPECT_EQ (result.size(), std::max<std::size_t> (count, 200u)) << count;
        EXPECT_TRUE (std::equal (exact.begin(), exact.end(), result.begin())) << count;
    }
}
} // namespace

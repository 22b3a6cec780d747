/*
 * Tests the two free functions that judge host settings and silence channels, and the gatekeeper
 * that combines the bundle's entries, the supported value and the current choice into one atomic
 * ready flag. The gatekeeper cases use FixedChoice, whose index lives in a variable of the test,
 * so a test can move the selection without the gatekeeper being told. The flag is then brought up
 * to date in one of two ways: by calling the registered listener directly, or by running the
 * message loop until the gatekeeper's own ping does it.
 */
#include "plugin/processor/ProcessGatekeeper.h"
#include "plugin/composition/Factory.h"
#include "plugin/core/values/BoolValue.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using fenvox::reverb::ReverbBundleInfo;
using fenvox::reverb::core::clearChannels;
using fenvox::reverb::core::isProcessingSupported;
using fenvox::reverb::core::ProcessGatekeeper;

namespace
{
ReverbBundleInfo bundleWith (std::vector<double> rates, std::size_t entryCount)
{
    ReverbBundleInfo info;
    info.sampleRates = std::move (rates);
    for (std::size_t i = 0; i < entryCount; ++i)
        info.entries.push_back ({ "Room " + std::to_string (i), 0 });
    return info;
}

TEST (IsProcessingSupported, NeedsAListedRateAPowerOfTwoBlockAndCompleteData)
{
    const auto bundle = bundleWith ({ 44100.0, 48000.0 }, 1);
    struct Case
    {
        float rate;
        std::int64_t block;
        bool complete;
        bool supported;
    };
    // Each refused row departs from a supported one in a single respect, so a wrong verdict points
    // at one condition. Floats near 48000 are 1/256 apart, about 0.0039, so 48000.001 becomes
    // exactly 48000 while 48000.5 stays distinct. A block of 1 counts as a power of two; 0 and
    // negative sizes do not.
    const Case cases[] = {
        { 48000.0f, 512, true, true },
        { 44100.0f, 512, true, true },
        { 48000.5f, 512, true, false },
        { static_cast<float> (48000.001), 512, true, true }, // rounds to 48 kHz in single precision
        { 96000.0f, 512, true, false },
        { std::numeric_limits<float>::quiet_NaN(), 512, true, false },
        { 48000.0f, 1, true, true },
        { 48000.0f, 64, true, true },
        { 48000.0f, 4096, true, true },
        { 48000.0f, 0, true, false },
        { 48000.0f, 384, true, false },
        { 48000.0f, -512, true, false },
        { 48000.0f, 512, false, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isProcessingSupported (c.rate, bundle, c.block, c.complete), c.supported)
            << c.rate << " Hz, block " << c.block << (c.complete ? "" : ", incomplete");
}

TEST (ClearChannels, ZeroesEveryChannelForTheCount)
{
    std::vector<float> left (512, 1.0f), right (512, -1.0f), spare (4, 2.0f);
    float* channels[] = { left.data(), right.data(), spare.data() };
    // Only the first two of the three channels are passed, so spare shows a write past the channel
    // count.
    clearChannels (channels, 2, 512);
    EXPECT_TRUE (std::all_of (left.begin(), left.end(), [] (float s) { return s == 0.0f; }));
    EXPECT_TRUE (std::all_of (right.begin(), right.end(), [] (float s) { return s == 0.0f; }));
    EXPECT_EQ (spare[0], 2.0f);
    // No channels and a negative sample count both have to leave the memory alone.
    clearChannels (channels + 2, 0, 4);
    clearChannels (channels + 2, 1, -4);
    EXPECT_EQ (spare[3], 2.0f);
}

/** A "reverb" choice that only holds an index. */
class FixedChoice final : public fenvox::reverb::core::IChoiceValue<std::uint64_t>
{
public:
    explicit FixedChoice (std::uint64_t& storage) : index (storage) {}
    void set (std::uint64_t value) override { index = value; }
    std::uint64_t get() const override { return index; }
    // Larger than any bundle built here, so index 3 with three entries is a legal choice that has
    // no reverb behind it.
    std::uint64_t getCount() const override { return 200; }
    void addListener (Listener* l) override { listener = l; }
    void removeListener (Listener* l) override
    {
        if (listener == l)
            listener = nullptr;
    }
    std::uint64_t& index;
    Listener* listener = nullptr;
};

class ProcessGatekeeperTest : public nello::test::MessageThreadTest
{
};

TEST_F (ProcessGatekeeperTest, ReadyNeedsEntriesSupportAndARealSelection)
{
    struct Case
    {
        const char* what;
        std::size_t entries;
        bool supported;
        std::uint64_t index;
        bool ready;
    };
    const Case cases[] = {
        { "all hold", 3, true, 2, true },         { "first entry", 3, true, 0, true },
        { "reserved choice", 3, true, 3, false }, { "not supported", 3, false, 0, false },
        { "empty bundle", 0, true, 0, false },
    };
    fenvox::reverb::Factory factory;
    for (const auto& c : cases)
    {
        const auto bundle = bundleWith ({ 48000.0 }, c.entries);
        // Starts at the opposite of the expected value, so the last check passes only if the flag
        // was really written.
        std::atomic<bool> ready { ! c.ready };
        fenvox::reverb::BoolValue supported;
        supported.set (c.supported);
        std::uint64_t index = c.index;
        auto choice = std::make_unique<FixedChoice> (index);
        // Ownership moves into the gatekeeper, so this plain pointer is the test's only way to
        // reach the registered listener.
        auto* view = choice.get();
        ProcessGatekeeper gatekeeper (&ready, bundle, std::move (choice), factory, &supported);
        EXPECT_EQ (ready.load(), ! c.ready) << c.what << ": nothing is evaluated at construction";
        EXPECT_EQ (gatekeeper.evaluate(), c.ready) << c.what;
        ASSERT_EQ (view->listener, &gatekeeper);
        view->listener->onValueChanged (index);
        EXPECT_EQ (ready.load(), c.ready) << c.what;
    }
}

TEST_F (ProcessGatekeeperTest, ThePingBringsTheFlagUpToDate)
{
    fenvox::reverb::Factory factory;
    const auto bundle = bundleWith ({ 48000.0 }, 2);
    std::atomic<bool> ready { false };
    fenvox::reverb::BoolValue supported;
    supported.set (true);
    std::uint64_t index = 1;
    ProcessGatekeeper gatekeeper (&ready, bundle, std::make_unique<FixedChoice> (index), factory, &supported);
    EXPECT_TRUE (pumpUntil ([&] { return ready.load(); }, 3000));
    // No listener is told, so only the ping can notice that index 2 lies past the two entries.
    index = 2;
    EXPECT_TRUE (pumpUntil ([&] { return ! ready.load(); }, 3000));
}

// The supported value and the flag pointer are each left out in turn while the other arguments
// stay usable.
TEST_F (ProcessGatekeeperTest, MissingCollaboratorsAreRefused)
{
    fenvox::reverb::Factory factory;
    const auto bundle = bundleWith ({ 48000.0 }, 2);
    std::atomic<bool> ready { false };
    std::uint64_t index = 0;
    EXPECT_THROW (ProcessGatekeeper (&ready, bundle, std::make_unique<FixedChoice> (index), factory, nullptr),
                  std::invalid_argument);
    fenvox::reverb::BoolValue supported;
    EXPECT_THROW (ProcessGatekeeper (nullptr, bundle, std::make_unique<FixedChoice> (index), factory, &supported),
                  std::invalid_argument);
}
} // namespace

/*
 * Checks the rule that shows a warning overlay, first on the synchronizer alone and then through
 * the chain that ends at a component's visibility. The first two tests run on one thread with
 * plain values. The chain tests set the supported value on a second thread, join it, and then pump
 * the message loop until the component has followed. What the synchronizer observes has to outlive
 * it, which decides the order of declarations and resets below.
 */
#include "editor/overlay/WarningOverlayVisibilitySynchronizer.h"
#include "editor/presenters/ComponentVisibilityPresenter.h"
#include "editor/views/Showable.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/processor/AtomicBoolValue.h"
#include "plugin/processor/Processor.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
using namespace fenvox::reverb;
using namespace nello::test;

// GoogleTest owns the environment and deletes it. The variable is there so that the registration
// happens during static initialisation, before the tests run.
const auto* const userFolder = ::testing::AddGlobalTestEnvironment (new UserFolderEnvironment);

TEST (WarningOverlayVisibilitySynchronizerTest, VisibleUnlessSupportedOrSuppressed)
{
    struct Case
    {
        bool supported, suppressed, visible;
    };
    for (auto c : { Case { false, false, true }, Case { true, false, false }, Case { false, true, false },
                    Case { true, true, false } })
    {
        // The inputs are set before the synchronizer exists, so the first expectation covers the
        // value computed on construction and the later ones cover the updates.
        BoolValue visible, supported, suppressed;
        supported.set (c.supported);
        suppressed.set (c.suppressed);
        core::WarningOverlayVisibilitySynchronizer synchronizer (visible, supported, suppressed);
        EXPECT_EQ (visible.get(), c.visible) << c.supported << c.suppressed;

        // Every change of either input recomputes the rule.
        supported.toggle();
        // The rule written for the flipped input: from supported true and suppressed false, the
        // toggle leaves both false and the overlay must show.
        EXPECT_EQ (visible.get(), ! (! c.supported || c.suppressed));
        suppressed.toggle();
        EXPECT_EQ (visible.get(), ! (! c.supported || ! c.suppressed));
    }
}

TEST (WarningOverlayVisibilitySynchronizerTest, LeavesBothInputsWhenDestroyed)
{
    BoolValue visible, supported, suppressed;
    {
        core::WarningOverlayVisibilitySynchronizer synchronizer (visible, supported, suppressed);
        EXPECT_TRUE (visible.get());
    }
    // Either of these would hide the overlay if the synchronizer were still listening, so a flag
    // that stays true proves that it let go of both.
    supported.set (true);
    suppressed.set (true);
    EXPECT_TRUE (visible.get());
}

/** The overlay's chain as the main page builds it, over a plain component in place of the overlay:
    supported value -> synchronizer -> overlay flag -> visibility presenter -> showable. */
class OverlayChainTest : public MessageThreadTest
{
protected:
    void bind (core::IBoolValue& supportedValue)
    {
        // The presenter comes first, so that it already follows the flag when the synchronizer
        // computes its first result.
        presenter = std::make_unique<core::ComponentVisibilityPresenter> (makeShowable (overlay), overlayVisible);
        synchronizer = std::make_unique<core::WarningOverlayVisibilitySynchronizer> (overlayVisible, supportedValue,
                                                                                     overlaySuppressed);
    }

    ~OverlayChainTest() override
    {
        // Undoes bind() from the input end. A test that has reset both already loses nothing,
        // since resetting an empty pointer does nothing.
        synchronizer.reset();
        presenter.reset();
    }

    AtomicBoolValue supported; // the processor's kind of supported value
    juce::Component overlay;
    BoolValue overlayVisible, overlaySuppressed;
    std::unique_ptr<core::IPresenter> presenter;
    std::unique_ptr<core::ISynchronizer> synchronizer;
};

TEST_F (OverlayChainTest, APrepareOnAnotherThreadReachesTheOverlayWithoutAllocatingOrLocking)
{
    bind (supported);
    EXPECT_TRUE (overlay.isVisible()) << "before the first prepare the overlay shows at once";

    std::size_t allocations = 0, locks = 0;
    std::thread prepare ([&] {
        // The guard starts inside the thread body, which keeps the cost of creating the thread out
        // of the counts. They are copied out while the guard lives and read after the join, so
        // there is no race on them.
        RealtimeGuard guard;
        supported.set (true);
        allocations = guard.allocations();
        locks = guard.locks();
    });
    prepare.join();
    EXPECT_EQ (allocations, 0u);
    if (canCountLocks())
    {
        EXPECT_EQ (locks, 0u);
    }
    EXPECT_TRUE (overlay.isVisible()) << "the component changes on the message thread only";
    EXPECT_TRUE (pumpUntil ([&] { return ! overlay.isVisible(); }));
}

TEST_F (OverlayChainTest, TheOverlayShowsForAnUnsupportedSampleRateAndHidesAgain)
{
    // Declared before the processor, and so destroyed after it.
    DataFolderEnvironment data;
    data.writeComplete();
    std::unique_ptr<Processor> processor (dynamic_cast<Processor*> (createPluginFilter()));
    ASSERT_NE (processor, nullptr);
    bind (processor->getSupportedValue());
    EXPECT_TRUE (overlay.isVisible());

    struct Step
    {
        double sampleRate;
        int blockSize;
        bool overlayShown;
    };
    // Each step expects the opposite of the state before it, so the wait cannot succeed on a stale
    // value. 44100 Hz passes with 256 samples and fails with 300, which shows that the block size
    // counts too.
    for (auto step : { Step { 48000.0, 512, false }, Step { 22050.0, 512, true }, Step { 44100.0, 256, false },
                       Step { 44100.0, 300, true }, Step { 48000.0, 64, false } })
    {
        std::thread host ([&] { processor->prepareToPlay (step.sampleRate, step.blockSize); });
        host.join();
        EXPECT_TRUE (pumpUntil ([&] { return overlay.isVisible() == step.overlayShown; }))
            << step.sampleRate << " Hz, " << step.blockSize << " samples";
    }
    // The processor is a local and dies before the fixture's destructor runs, so the synchronizer
    // must let go of its supported value here.
    synchronizer.reset();
    presenter.reset();
}
} // namespace

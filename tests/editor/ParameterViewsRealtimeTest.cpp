#include "editor/main/MainComponent.h"
#include "editor/presenters/DropDownMenuPresenter.h"
#include "editor/views/DropDownMenu.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/core/parameters/ChoiceParameter.h"
#include "plugin/processor/Processor.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "ui/widgets/TrianglePad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// The host's automation reaches the editor's parameter presenters inside its audio callback, where
// nothing may allocate or wait, while the editor's presenters join and leave on the message thread.
namespace
{
using namespace fenvox::reverb;
using namespace nello::test;

/** The presenters the editor binds to the parameters: the pad's two and the reverb menu's, over
    real widgets. */
struct ParameterPresenters
{
    explicit ParameterPresenters (juce::AudioProcessorValueTreeState& tree)
    {
        for (int id = 1; id <= 5; ++id)
            box.addItem ("Room " + juce::String (id), id);
        pad.setBounds (0, 0, 316, 282);
        addTrianglePadPresenters (presenters, pad, tree);
        presenters.push_back (std::make_unique<core::DropDownMenuPresenter> (
            std::make_unique<DropDownMenu> (box, previous, next), std::make_unique<ChoiceParameter> (tree, "reverb")));
    }

    fenvox::fenUI::TrianglePad pad { true };
    juce::ComboBox box;
    juce::TextButton previous, next;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};

class ParameterViewsRealtime : public MessageThreadTest
{
protected:
    void SetUp() override
    {
        data.writeComplete();
        processor.reset (dynamic_cast<Processor*> (createPluginFilter()));
        ASSERT_NE (processor, nullptr);
        processor->prepareToPlay (48000.0, 512);
    }

    struct Counts
    {
        std::size_t allocations = 0, locks = 0;
    };

    /** One audio callback of a host that automates: a change of each parameter the presenters
        follow, then the block. Counts what the callback allocates and locks. */
    Counts automatedBlock (int block)
    {
        auto& tree = processor->getParameterTree();
        const auto at = [block] (int period) {
            return static_cast<float> (block % period) / static_cast<float> (period);
        };
        RealtimeGuard guard;
        tree.getParameter ("dry_wet")->setValueNotifyingHost (at (7));
        tree.getParameter ("early_late")->setValueNotifyingHost (at (11));
        tree.getParameter ("reverb")->setValueNotifyingHost ((block % 2 == 0 ? 1.0f : 2.0f) / 199.0f);
        processor->processBlock (buffer, midi);
        return { guard.allocations(), guard.locks() };
    }

    /** The counts of a run of blocks on an audio thread of its own, while the message thread does
        meanwhile what it is given, again and again, and pumps its messages. */
    Counts audioThreadRun (int blocks, const std::function<void()>& meanwhile)
    {
        Counts total;
        std::atomic<bool> done { false };
        std::thread audio ([&] {
            for (int block = 0; block < blocks; ++block)
            {
                const auto counts = automatedBlock (block);
                total.allocations += counts.allocations;
                total.locks += counts.locks;
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
            done = true;
        });
        while (! done)
        {
            meanwhile();
            pumpUntil ([] { return false; }, 2);
        }
        audio.join();
        return total;
    }

    DataFolderEnvironment data;
    std::unique_ptr<Processor> processor;
    juce::AudioBuffer<float> buffer { 2, 512 };
    juce::MidiBuffer midi;
};

TEST_F (ParameterViewsRealtime, AutomationInTheAudioCallbackReachesThePresentersWithoutAllocatingOrLocking)
{
    constexpr int blocks = 300;
    // What the framework's own delivery of the changes costs, with no presenter listening: its
    // parameter and tree listener locks, which the framework names as held during notification.
    const auto framework = audioThreadRun (blocks, [] {});
    ASSERT_EQ (framework.allocations, 0u);

    ParameterPresenters open (processor->getParameterTree());
    int joined = 0;
    const auto withPresenters = audioThreadRun (blocks, [&] {
        // A second editor's presenters come and go meanwhile.
        ParameterPresenters visiting (processor->getParameterTree());
        ++joined;
    });
    EXPECT_GT (joined, 5);
    EXPECT_EQ (withPresenters.allocations, 0u);
    if (canCountLocks())
    {
        EXPECT_EQ (withPresenters.locks, framework.locks) << "the presenters' part of the callback took locks";
    }

    // The changes did reach the pad, on the message thread.
    const auto& tree = processor->getParameterTree();
    const auto expected = juce::Point<float> (tree.getRawParameterValue ("early_late")->load() / 50.0f - 1.0f,
                                              tree.getRawParameterValue ("dry_wet")->load() / 50.0f - 1.0f);
    EXPECT_TRUE (pumpUntil ([&] {
        return open.pad.getCursor().getNormalisedPoint().getDistanceFrom (expected) < 0.02f;
    })) << open.pad.getCursor().getNormalisedPoint().toString()
        << ", expected " << expected.toString();
}
} // namespace

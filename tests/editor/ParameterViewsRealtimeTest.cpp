#include "editor/main/MainComponent.h"
#include "editor/presenters/DropDownMenuPresenter.h"
#include "editor/views/DropDownMenu.h"
#include "plugin/composition/Factory.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/core/parameters/ChoiceParameter.h"
#include "plugin/processor/Processor.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "ui/widgets/TrianglePad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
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
        addTrianglePadPresenters (presenters, root, pad, tree);
        presenters.push_back (std::make_unique<core::DropDownMenuPresenter> (
            std::make_unique<DropDownMenu> (box, previous, next), std::make_unique<ChoiceParameter> (tree, "reverb")));
    }

    Factory root;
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
        bool operator== (const Counts& o) const { return allocations == o.allocations && locks == o.locks; }
    };

    /** One audio callback of a host that automates: a change of each parameter the presenters
        follow, then the block. What the changes' delivery and the block allocate and lock. */
    std::pair<Counts, Counts> automatedBlock (int block)
    {
        auto& tree = processor->getParameterTree();
        const auto at = [block] (int period) {
            return static_cast<float> (block % period) / static_cast<float> (period);
        };
        RealtimeGuard changes;
        tree.getParameter ("dry_wet")->setValueNotifyingHost (at (7));
        tree.getParameter ("early_late")->setValueNotifyingHost (at (11));
        tree.getParameter ("reverb")->setValueNotifyingHost ((block % 2 == 0 ? 1.0f : 2.0f) / 199.0f);
        const Counts delivery { changes.allocations(), changes.locks() };
        RealtimeGuard processing;
        processor->processBlock (buffer, midi);
        return { delivery, { processing.allocations(), processing.locks() } };
    }

    /** What each callback of a run on an audio thread of its own cost, for as long as the message
        thread needs to do what it is given the number of times asked (and at least 200 blocks);
        the message thread pumps its messages in between. */
    std::vector<std::pair<Counts, Counts>> audioThreadRun (int times, const std::function<void()>& meanwhile)
    {
        std::vector<std::pair<Counts, Counts>> blocks;
        blocks.reserve (100000);
        std::atomic<int> done { 0 };
        std::atomic<bool> stop { false };
        std::thread audio ([&] {
            // The blocks are numbered on from run to run, so that every change changes a value.
            for (int block = 0; ! stop.load() || block < 200; ++block)
            {
                blocks.push_back (automatedBlock (blockNumber++));
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });
        for (; done.load() < times; ++done)
        {
            meanwhile();
            pumpUntil ([] { return false; }, 2);
        }
        stop = true;
        audio.join();
        return blocks;
    }

    int blockNumber = 0;
    DataFolderEnvironment data;
    std::unique_ptr<Processor> processor;
    juce::AudioBuffer<float> buffer { 2, 512 };
    juce::MidiBuffer midi;
};

TEST_F (ParameterViewsRealtime, AutomationInTheAudioCallbackReachesThePresentersWithoutAllocatingOrLocking)
{
    // What the framework's own delivery of the changes costs, with no presenter listening: its
    // parameter and tree listener locks, which the framework names as held during notification.
    const auto framework = audioThreadRun (1, [] {}).back().first;
    ASSERT_EQ (framework.allocations, 0u);

    ParameterPresenters open (processor->getParameterTree());
    // A second editor's presenters come and go meanwhile.
    const auto blocks = audioThreadRun (10, [this] { ParameterPresenters visiting (processor->getParameterTree()); });
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        const auto& [delivery, processing] = blocks[i];
        ASSERT_EQ (delivery.allocations, 0u) << "block " << i;
        ASSERT_EQ (processing, Counts {}) << "block " << i;
        if (canCountLocks())
        {
            ASSERT_EQ (delivery.locks, framework.locks) << "the presenters took locks in block " << i;
        }
    }

    // A host thread's changes reach the pad, on the message thread.
    std::thread ([this] {
        auto& tree = processor->getParameterTree();
        tree.getParameter ("dry_wet")->setValueNotifyingHost (0.75f);
        tree.getParameter ("early_late")->setValueNotifyingHost (0.25f);
    }).join();
    const juce::Point<float> expected (-0.5f, 0.5f);
    EXPECT_TRUE (pumpUntil ([&] {
        return open.pad.getCursor().getNormalisedPoint().getDistanceFrom (expected) < 0.02f;
    })) << open.pad.getCursor().getNormalisedPoint().toString();
}
} // namespace

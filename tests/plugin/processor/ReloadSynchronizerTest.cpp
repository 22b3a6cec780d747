/*
 * Checks that a synchronizer made by the factory carries choice changes to the engine manager from
 * its construction until its destruction. The choice fake writes its registered listener into a
 * pointer owned by the test, so the test can fire changes by hand, and the manager fake records
 * the indices that come out.
 */
#include "plugin/core/services/ReloadSynchronizer.h"
#include "plugin/composition/Factory.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/processor/IEngineManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct RecordingManager final : fenvox::reverb::core::IEngineManager
{
    std::shared_ptr<fenvox::reverb::engine::IAnalyzer> getAnalyzer() override { return nullptr; }
    void prepare (double, std::int32_t, std::uint64_t) override {}
    void release() override {}
    void selectReverb (std::uint64_t index) override { selected.push_back (index); }
    std::vector<std::uint64_t> selected;
};

struct ListenedChoice final : fenvox::reverb::core::IChoiceValue<std::uint64_t>
{
    // Holds a reference, not a copy: the choice is moved into the synchronizer, yet the test can
    // still read the slot after both are gone.
    explicit ListenedChoice (Listener*& slot) : listener (slot) {}
    void set (std::uint64_t) override {}
    std::uint64_t get() const override { return 0; }
    std::uint64_t getCount() const override { return 200; }
    void addListener (Listener* l) override { listener = l; }
    void removeListener (Listener* l) override
    {
        if (listener == l)
            listener = nullptr;
    }
    Listener*& listener;
};

TEST (ReloadSynchronizer, PassesEveryChoiceChangeToTheEngineManager)
{
    fenvox::reverb::Factory factory;
    RecordingManager manager;
    fenvox::reverb::core::IChoiceValue<std::uint64_t>::Listener* listener = nullptr;
    {
        auto synchronizer = factory.createReloadSynchronizer (std::make_unique<ListenedChoice> (listener), manager);
        ASSERT_NE (dynamic_cast<fenvox::reverb::core::ReloadSynchronizer*> (synchronizer.get()), nullptr);
        ASSERT_NE (listener, nullptr);
        EXPECT_TRUE (manager.selected.empty()) << "no call at construction";
        listener->onValueChanged (3);
        // 199 is the last index of the 200 that the fake choice reports.
        listener->onValueChanged (199);
        EXPECT_EQ (manager.selected, (std::vector<std::uint64_t> { 3, 199 }));
    }
    // Destroying the choice does not clear the slot, so null here proves that removeListener was
    // called with the registered listener.
    EXPECT_EQ (listener, nullptr);
}
} // namespace

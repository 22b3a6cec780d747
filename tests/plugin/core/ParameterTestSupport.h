/*
 * Lets tests drive the real parameter and handover classes without a plugin host or a real reverb
 * engine. ParameterTreeTest builds the specs and a live parameter tree on a processor that does
 * nothing, and tests move parameters through it. TestFactory hands out the working core classes
 * and, where an engine is asked for, a FakeEngine that logs the setter calls it gets. The factory
 * keeps a raw pointer to the newest engine, so a test can look up what reached it after the owner
 * has taken it. Engines may be built and driven on other threads, which is why the counters and
 * that pointer are atomic.
 */
#pragma once

#include "plugin/core/IFactory.h"
#include "plugin/core/handover/AtomicCache.h"
#include "plugin/core/handover/EngineHandler.h"
#include "plugin/core/handover/Ramp.h"
#include "plugin/core/parameters/Parameter.h"
#include "plugin/core/parameters/ParameterLayout.h"
#include "plugin/core/parameters/ParameterSpecSet.h"
#include "plugin/core/parameters/ParameterSynchronizer.h"
#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/IPreferenceSynchronizer.h"
#include "plugin/engine/IEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nello::test
{
/** The smallest processor a parameter tree can live in. */
class TreeHostProcessor final : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return "tree host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // Overriding the float overload would hide the base class's double overload from callers; the
    // using-declaration that follows keeps both visible.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    // The null editor has to agree with hasEditor() returning false; change the two together.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    // JUCE expects at least one program even from a processor that has none, so this is 1 rather
    // than 0.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    // Saving and restoring through the processor does nothing here. A test about stored state has
    // to work on the tree itself.
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// Builds distinct names counted from zero: a count of 3 gives "Room 0", "Room 1" and "Room 2", and
// a count of 0 gives an empty list.
inline std::vector<std::string> numberedNames (std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back ("Room " + std::to_string (i));
    return names;
}

/** The seven specs and their parameter tree, as the processor builds them. */
class ParameterTreeTest : public ::testing::Test
{
protected:
    // The default argument lets GoogleTest construct the fixture without arguments, while a
    // derived fixture can pass another list of reverb names. The list is moved into specs first,
    // and the layout is then made from specs, so specs has to be declared before tree.
    explicit ParameterTreeTest (
        std::vector<std::string> reverbChoices = fenvox::reverb::padReverbNames (numberedNames (5)))
        : specs (std::move (reverbChoices)),
          tree (processor, nullptr, "PARAMETERS", fenvox::reverb::createParameterLayout (specs))
    {
    }

    // The id must name a parameter in the layout: getParameter returns null for an unknown id, and
    // the result is dereferenced without a check.
    juce::RangedAudioParameter& parameter (const char* id) { return *tree.getParameter (id); }
    // Takes a value in the parameter's own units. The host-facing setter expects the 0 to 1 range,
    // so the value is normalised first; on a linear range from 0 to 10, a plain 5 would be sent as
    // 0.5.
    void setPlain (const char* id, float plain)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    // Declaration order matters for these four members. JUCE's message handling must be up before
    // the processor and tree exist and must outlast them, and the tree refers to the processor and
    // is built from the specs. Destruction runs in reverse, so the tree goes first.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TreeHostProcessor processor;
    fenvox::reverb::ParameterSpecSet specs;
    juce::AudioProcessorValueTreeState tree;
};

/** Records every setter call without allocating (up to its capacity) and counts process calls. */
class FakeEngine final : public fenvox::reverb::engine::IEngine
{
public:
    struct Call
    {
        // Points at the string literal the setter macro makes from the method name, so storing it
        // allocates nothing and it stays valid for the whole run.
        const char* setter;
        float value;
    };

    // Reserving up front is what lets record() append later without allocating, on whichever
    // thread calls the setters.
    explicit FakeEngine (std::size_t capacity = 8192) { calls.reserve (capacity); }

    /** How many setter calls were recorded; readable from other threads. */
    std::atomic<std::size_t> recordedCount { 0 };

    // The storage does not move after construction, because record() stops at the capacity.
    // Another thread may therefore load recordedCount with acquire ordering and read that many
    // entries, but should not call size() while setters are still running.
    std::vector<Call> calls;
    int processCalls = 0;
    // Borrowed from the caller of process(); it is usable only as long as the caller's channel
    // buffers live.
    float* const* lastChannels = nullptr;
    std::uint64_t lastSampleCount = 0;
    bool lastBypass = false;

    // Copies the log into strings so that tests can compare it by text, where comparing Call
    // entries would compare pointers. It allocates and walks the whole vector, so call it once the
    // setters have stopped.
    std::vector<std::pair<std::string, float>> recorded() const
    {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& c : calls)
            out.emplace_back (c.setter, c.value);
        return out;
    }

    std::pair<fenvox::reverb::engine::Level, fenvox::reverb::engine::Level> getInputLevels() const override
    {
        return {};
    }
    std::pair<fenvox::reverb::engine::Level, fenvox::reverb::engine::Level> getOutputLevels() const override
    {
        return {};
    }
    // This and the tail length differ from each other and are exact in binary, so a test can
    // compare them with plain equality and tell which one it got.
    float getRt60() const override { return 1.5f; }
    double getTailLengthSeconds() const override { return 2.25; }

    // Leaves the channel data untouched and only notes the arguments, so the output equals the
    // input whatever bypass says. The fields it sets are plain variables: read them on the same
    // thread or after that thread has been synchronised with.
    void process (float* const* channels, std::uint64_t sampleCount, bool bypass) override
    {
        ++processCalls;
        lastChannels = channels;
        lastSampleCount = sampleCount;
        lastBypass = bypass;
        processedAfterCalls = calls.size();
    }
    // The length of the setter log when process() last ran. If 30 setters ran before a block and 2
    // after it, this is 30, which shows that those 30 were applied before the audio.
    std::size_t processedAfterCalls = 0;

    // Marks a position in the log: entries below this index came before set-up ended, later ones
    // after it. A second call would overwrite the mark.
    void finishSetUp() override { setUpFinishedAfterCalls = calls.size(); }
    /** The setter calls recorded when finishSetUp came; the largest value until it has. */
    std::size_t setUpFinishedAfterCalls = std::numeric_limits<std::size_t>::max();

// Defines one setter that logs its own name and its value as a float. The override keyword makes a
// name or parameter type that no longer matches IEngine a compile error. Integer values survive
// the cast exactly up to 2^24, which is ample for the enabled switches.
#define NELLO_FAKE_SETTER(name, type)           \
    void name (type v) override                 \
    {                                           \
        record (#name, static_cast<float> (v)); \
    }
    NELLO_FAKE_SETTER (setInputLevel, float)
    NELLO_FAKE_SETTER (setPreDelay, float)
    NELLO_FAKE_SETTER (setStereoWidth, float)
    NELLO_FAKE_SETTER (setDryWet, float)
    NELLO_FAKE_SETTER (setEarlyLate, float)
    NELLO_FAKE_SETTER (setDecay, float)
    NELLO_FAKE_SETTER (setSize, float)
    NELLO_FAKE_SETTER (setDistance, float)
    NELLO_FAKE_SETTER (setEarlyEqEnabled, std::int32_t)
    NELLO_FAKE_SETTER (setEarlyEqLowShelfFrequency, float)
    NELLO_FAKE_SETTER (setEarlyEqLowShelfGain, float)
    NELLO_FAKE_SETTER (setEarlyEqPeakFrequency, float)
    NELLO_FAKE_SETTER (setEarlyEqPeakGain, float)
    NELLO_FAKE_SETTER (setEarlyEqHighShelfFrequency, float)
    NELLO_FAKE_SETTER (setEarlyEqHighShelfGain, float)
    NELLO_FAKE_SETTER (setLateEqEnabled, std::int32_t)
    NELLO_FAKE_SETTER (setLateEqLowShelfFrequency, float)
    NELLO_FAKE_SETTER (setLateEqLowShelfGain, float)
    NELLO_FAKE_SETTER (setLateEqPeakFrequency, float)
    NELLO_FAKE_SETTER (setLateEqPeakGain, float)
    NELLO_FAKE_SETTER (setLateEqHighShelfFrequency, float)
    NELLO_FAKE_SETTER (setLateEqHighShelfGain, float)
    NELLO_FAKE_SETTER (setWetEqEnabled, std::int32_t)
    NELLO_FAKE_SETTER (setWetEqLowShelfFrequency, float)
    NELLO_FAKE_SETTER (setWetEqLowShelfGain, float)
    NELLO_FAKE_SETTER (setWetEqPeakFrequency, float)
    NELLO_FAKE_SETTER (setWetEqPeakGain, float)
    NELLO_FAKE_SETTER (setWetEqHighShelfFrequency, float)
    NELLO_FAKE_SETTER (setWetEqHighShelfGain, float)
    NELLO_FAKE_SETTER (setOutputLevel, float)
#undef NELLO_FAKE_SETTER

private:
    // Drops calls once the log is full instead of growing it, since growing would allocate and
    // move the entries under a reader. With a capacity of 8192, call 8193 leaves no entry and the
    // count stays at 8192, so a test expecting more calls needs a larger capacity.
    void record (const char* setter, float value)
    {
        if (calls.size() < calls.capacity())
            calls.push_back ({ setter, value });
        // The release store comes after the append, so a thread that sees the new count with an
        // acquire load also sees the finished entry.
        recordedCount.store (calls.size(), std::memory_order_release);
    }
};

/** A composition root that makes real parameter views, synchronizers, handlers, ramps, mailboxes
    and data-folder locations, and fake engines; every other creator is unused here and throws. */
class TestFactory final : public fenvox::reverb::core::IFactory
{
public:
    // Not an owner: the engine belongs to whoever received it from createEngine, and this pointer
    // dangles once that owner destroys it.
    std::atomic<FakeEngine*> lastEngine { nullptr };
    std::atomic<int> enginesMade { 0 };
    // Holds the path given to the first engine. Later builds leave it alone, so a test can read it
    // while another thread is building a replacement.
    std::string lastPath;
    // Read at each creation, so a change affects engines made afterwards and not those that exist.
    std::size_t engineCapacity = 8192;
    /** Runs at the start of every engine's creation, on the building thread, when set. */
    std::function<void()> beforeEngine;

    std::unique_ptr<fenvox::reverb::engine::IEngine>
    createEngine (double, std::uint64_t, const std::string& path) override
    {
        // Runs before any bookkeeping. A hook that throws leaves the count and lastEngine as they
        // were, and one that blocks holds the build at this point.
        if (beforeEngine)
            beforeEngine();
        if (enginesMade == 0)
            lastPath = path;
        auto engine = std::make_unique<FakeEngine> (engineCapacity);
        // The pointer is published before the count goes up, so a thread that has seen enginesMade
        // reach 1 finds a non-null lastEngine.
        lastEngine = engine.get();
        ++enginesMade;
        return engine;
    }
    std::unique_ptr<fenvox::reverb::core::IParameter> createParameter (fenvox::reverb::core::IState& state,
                                                                       std::string id) override
    {
        return std::make_unique<fenvox::reverb::core::Parameter> (state, std::move (id));
    }
    std::unique_ptr<fenvox::reverb::core::IParameterSynchronizer>
    createParameterSynchronizer (std::unique_ptr<fenvox::reverb::core::IParameter> parameter,
                                 std::uint64_t idHash,
                                 fenvox::reverb::core::IParameterUpdater& updater) override
    {
        return std::make_unique<fenvox::reverb::core::ParameterSynchronizer> (std::move (parameter), idHash, updater);
    }
    std::shared_ptr<fenvox::reverb::core::EngineHandler>
    createEngineHandler (double sampleRate,
                         std::uint64_t blockSize,
                         fenvox::reverb::core::IState& state,
                         const fenvox::reverb::core::IParameterSpecSet& specs,
                         const std::string& path) override
    {
        // Passing *this as the factory means that whatever the handler asks it for comes from
        // here: fake engines, but real ramps and caches.
        return std::make_shared<fenvox::reverb::core::EngineHandler> (sampleRate, blockSize, state, specs, path, *this);
    }

    // clang-format off
    [[noreturn]] static void unused() { throw std::logic_error ("not used by these tests"); }
    // Because unused() is marked [[noreturn]], these bodies need no return value. Code under test
    // that reaches one gets a std::logic_error, which fails the test if it escapes on the test's
    // own thread.
    std::unique_ptr<fenvox::reverb::core::IPresenter> createDisclosureTrianglePresenter (std::unique_ptr<fenvox::reverb::core::IToggleButton>, fenvox::reverb::core::IBoolValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createScalePresenter (fenvox::reverb::core::IScaleComponent&, fenvox::reverb::core::IFloatValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createConstrainedResizeComponentPresenter (fenvox::reverb::core::IConstrainedResizeComponent&, fenvox::reverb::core::IFloatValue&, fenvox::reverb::core::IFloatValue&, fenvox::reverb::core::IBoolValue&, Size, int) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::ISynchronizer> createUiScaleSynchronizer (fenvox::reverb::core::IScreenSizeChangeNotifier&, fenvox::reverb::core::IFloatValue&, fenvox::reverb::core::IFloatValue&, fenvox::reverb::core::IBoolValue&, Size, int) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createFilterLabelPresenter (std::unique_ptr<fenvox::reverb::core::IButton>, fenvox::reverb::core::IBoolValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createMouseOverPresenter (std::unique_ptr<fenvox::reverb::core::IShowable>, std::unique_ptr<fenvox::reverb::core::IMouseOverHandler>) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createMeterPresenter (std::unique_ptr<fenvox::reverb::core::IMeter>, fenvox::reverb::core::IPinger&, LevelSource) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createRt60Presenter (std::unique_ptr<fenvox::reverb::core::ILabel>, fenvox::reverb::core::IPinger&, fenvox::reverb::core::IProcessor&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createComponentVisibilityPresenter (std::unique_ptr<fenvox::reverb::core::IShowable>, fenvox::reverb::core::IBoolValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createMouseHoldPresenter (std::unique_ptr<fenvox::reverb::core::IClickable>, fenvox::reverb::core::IBoolValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createVisibilityButtonPresenter (std::unique_ptr<fenvox::reverb::core::IButton>, fenvox::reverb::core::IBoolValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createUrlButtonPresenter (std::unique_ptr<fenvox::reverb::core::IButton>, fenvox::reverb::core::IUrl&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createComponentEnablementPresenter (std::unique_ptr<fenvox::reverb::core::IEnableable>, fenvox::reverb::core::IBoolValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createTextEditorPresenter (std::unique_ptr<fenvox::reverb::core::ITextEditor>, fenvox::reverb::core::IStringValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createComponentPositionTogglePresenter (std::unique_ptr<fenvox::reverb::core::IMovable>, fenvox::reverb::core::IBoolValue&, int) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createEQTabPresenter (std::unique_ptr<fenvox::reverb::core::IShowable>, std::unique_ptr<fenvox::reverb::core::IToggleButton>, fenvox::reverb::core::IChoiceValue<fenvox::reverb::EQTab>&, fenvox::reverb::EQTab) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createTrianglePadEarlyLatePresenter (std::unique_ptr<fenvox::reverb::core::ITrianglePad>, std::unique_ptr<fenvox::reverb::core::IFloatParameter>, std::unique_ptr<fenvox::reverb::core::IFloatParameter>) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createTrianglePadDryWetPresenter (std::unique_ptr<fenvox::reverb::core::ITrianglePad>, std::unique_ptr<fenvox::reverb::core::IFloatParameter>, std::unique_ptr<fenvox::reverb::core::IFloatParameter>) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IParameterSynchronizer> createSettingSynchronizer (std::unique_ptr<fenvox::reverb::core::IPinger>, fenvox::reverb::core::ISetting&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IParameterSynchronizer> createReloadSynchronizer (std::unique_ptr<fenvox::reverb::core::IChoiceValue<std::uint64_t>>, fenvox::reverb::core::IEngineManager&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPinger> createPinger (int) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IDelayedAction> createDelayedAction (std::function<void()>, int) override { unused(); }
    // This and the next two creators do real work although they sit among the throwing ones.
    std::unique_ptr<fenvox::reverb::core::IRamp> createRamp (std::uint64_t length, std::uint64_t blockSize) override { return std::make_unique<fenvox::reverb::core::Ramp> (length, blockSize); }
    std::unique_ptr<fenvox::reverb::core::ICache> createCache() override { return std::make_unique<fenvox::reverb::core::AtomicCache>(); }
    std::unique_ptr<fenvox::reverb::core::IFileSystemLocation> createFileSystemLocation() override { return std::make_unique<fenvox::reverb::FileSystemLocation>(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createDropDownMenuPresenter (std::unique_ptr<fenvox::reverb::core::IDropDownMenu>, std::unique_ptr<fenvox::reverb::core::IChoiceValue<std::uint64_t>>) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPresenter> createUiScaleDropDownMenuPresenter (std::unique_ptr<fenvox::reverb::core::IDropDownMenu>, fenvox::reverb::core::IFloatValue&, fenvox::reverb::core::IFloatValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IChoiceValue<fenvox::reverb::core::UsageDataShareDecision>> createUsageDataShareDecisionChoiceValue (fenvox::reverb::core::ISettingFile&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::ISynchronizer> createWarningOverlayVisibilitySynchronizer (fenvox::reverb::core::IBoolValue&, fenvox::reverb::core::IBoolValue&, fenvox::reverb::core::IBoolValue&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::ISettingFile> createSettingFile() override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IPreferenceSynchronizer> createPreferenceSynchronizer (fenvox::reverb::core::IPersistentPropertySet&, fenvox::reverb::core::IPreferenceHandler&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IChoiceValue<fenvox::reverb::EQTab>> createEQTabChoiceValue (int&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IBoolValue> createBoolValue (bool&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IFloatValue> createFloatValue (float&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::IFloatValue> createFloatValueAlt (float&) override { unused(); }
    std::unique_ptr<fenvox::reverb::core::ISynchronizer> createReleaseUrlSynchronizer (fenvox::reverb::core::IStringValue&, fenvox::reverb::core::IUrl&) override { unused(); }
    // clang-format on
};
} // namespace nello::test

#include "plugin/processor/Processor.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/engine/IAnalyzer.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

using fenvox::reverb::Processor;
using namespace nello::test;

namespace
{
const auto* const userFolder = ::testing::AddGlobalTestEnvironment (new UserFolderEnvironment);

const char* const parameterIds[] = { "reverb", "input_level", "pre_delay", "dry_wet", "early_late", "decay", "output_level" };

bool allZero (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (buffer.getSample (c, i) != 0.0f)
                return false;
    return true;
}

juce::AudioBuffer<float> filledBuffer (int length, float left, float right)
{
    juce::AudioBuffer<float> buffer (2, length);
    buffer.clear();
    for (int i = 0; i < length; ++i)
    {
        buffer.setSample (0, i, left);
        buffer.setSample (1, i, right);
    }
    return buffer;
}

class ProcessorTest : public MessageThreadTest
{
protected:
    std::unique_ptr<Processor> makeProcessor()
    {
        return std::unique_ptr<Processor> (dynamic_cast<Processor*> (createPluginFilter()));
    }

    /** Runs one normal block of constant input and returns it. */
    static juce::AudioBuffer<float> block (Processor& processor, int length, float left = 0.5f, float right = 0.25f)
    {
        auto buffer = filledBuffer (length, left, right);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        return buffer;
    }

    static void setPlain (Processor& processor, const char* id, float plain)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    static juce::MemoryBlock stateOf (Processor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return blob;
    }

    DataFolderEnvironment data;
};

TEST_F (ProcessorTest, PublishesItsParametersBusesAndLatency)
{
    data.writeComplete();
    auto processor = makeProcessor();
    ASSERT_NE (processor, nullptr);
    EXPECT_EQ (processor->getName(), "Ostrane NELLO");
    ASSERT_EQ (processor->getParameters().size(), 7);
    for (const auto* id : parameterIds)
        EXPECT_NE (processor->getParameterTree().getParameter (id), nullptr) << id;
    auto* reverb = dynamic_cast<juce::AudioParameterChoice*> (processor->getParameterTree().getParameter ("reverb"));
    ASSERT_NE (reverb, nullptr);
    EXPECT_EQ (reverb->choices.size(), 200);
    EXPECT_EQ (reverb->choices[4], "Epsilon Cave");
    EXPECT_EQ (reverb->choices[5], "Reserved");
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor->getAnalyzer(), nullptr) << "no engine before prepare";

    processor->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor->getSupportedValue().get());
    EXPECT_EQ (processor->getLatencySamples(), 512);
    ASSERT_NE (processor->getAnalyzer(), nullptr);

    // A block size that is no power of two: not supported and silent, but the engine is built and
    // the latency still follows.
    processor->prepareToPlay (48000.0, 384);
    EXPECT_FALSE (processor->getSupportedValue().get());
    EXPECT_EQ (processor->getLatencySamples(), 384);
    EXPECT_NE (processor->getAnalyzer(), nullptr);
    EXPECT_TRUE (allZero (block (*processor, 384)));
}

TEST_F (ProcessorTest, BusLayoutsTakeMonoOrStereoInAndStereoOut)
{
    data.writeComplete();
    auto processor = makeProcessor();
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool supported;
    };
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::create5point1(), Set::stereo(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor->checkBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST_F (ProcessorTest, DataProblemsGiveASilentInstanceWithTheWarning)
{
    struct Case
    {
        const char* what;
        std::function<void (DataFolderEnvironment&)> write;
        std::vector<std::string> choices;
    };
    const std::vector<std::string> missing { "Missing File Error!", "Missing File Error!" };
    auto incompleteChoices = reverbNames();
    const Case cases[] = {
        { "missing bundle", [] (DataFolderEnvironment&) {}, missing },
        { "unreadable bundle",
          [] (DataFolderEnvironment& d) {
              ScratchFolder::write (juce::File (d.file ("available_reverb_bundle.dat")), "no flatbuffer here");
          },
          std::vector<std::string> (200, "Reserved") },
        { "a reverb file missing",
          [] (DataFolderEnvironment& d) {
              d.writeComplete();
              d.remove ("Gamma Plate.dat");
          },
          incompleteChoices },
        { "bundle status not 0",
          [] (DataFolderEnvironment& d) {
              d.writeComplete();
              d.writeBundle (reverbNames(), 3);
          },
          incompleteChoices },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        DataFolderEnvironment folder;
        c.write (folder);
        auto processor = makeProcessor();
        auto* reverb = dynamic_cast<juce::AudioParameterChoice*> (processor->getParameterTree().getParameter ("reverb"));
        ASSERT_NE (reverb, nullptr);
        std::vector<std::string> choices;
        for (const auto& choice : reverb->choices)
            choices.push_back (choice.toStdString());
        EXPECT_EQ (choices, c.choices);

        processor->prepareToPlay (48000.0, 512);
        EXPECT_FALSE (processor->getSupportedValue().get());
        EXPECT_EQ (processor->getLatencySamples(), 512);
        EXPECT_EQ (processor->getAnalyzer(), nullptr);
        EXPECT_TRUE (allZero (block (*processor, 512)));
    }
}

TEST_F (ProcessorTest, AnEngineThatCannotBeBuiltInPrepareLeavesASilentWarningInstance)
{
    data.writeComplete();
    auto processor = makeProcessor();
    data.remove ("Epsilon Cave.dat"); // the default choice, gone since the instance was made

    EXPECT_NO_THROW (processor->prepareToPlay (48000.0, 512));
    EXPECT_FALSE (processor->getSupportedValue().get());
    EXPECT_EQ (processor->getAnalyzer(), nullptr);
    EXPECT_TRUE (allZero (block (*processor, 512)));

    data.writeReverb ("Epsilon Cave", 1000.0f, 512);
    processor->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor->getSupportedValue().get());
    block (*processor, 512);
    EXPECT_FALSE (allZero (block (*processor, 512)));
}

TEST_F (ProcessorTest, ReadinessDecidesBetweenEngineSilenceAndPassThrough)
{
    data.writeComplete();
    auto processor = makeProcessor();
    juce::MidiBuffer midi;

    // Before any prepare: silent, and the bypassed path leaves the block alone.
    EXPECT_TRUE (allZero (block (*processor, 256)));
    auto bypassed = filledBuffer (256, 0.5f, 0.25f);
    processor->processBlockBypassed (bypassed, midi);
    EXPECT_EQ (bypassed.getSample (0, 10), 0.5f);
    EXPECT_EQ (bypassed.getSample (1, 255), 0.25f);

    // Ready and bypassed: the input comes back one block late, at full fade gain.
    processor->prepareToPlay (44100.0, 256);
    ASSERT_TRUE (processor->getSupportedValue().get());
    for (int i = 0; i < 2; ++i)
    {
        auto buffer = filledBuffer (256, 0.5f + static_cast<float> (i), 0.25f);
        processor->processBlockBypassed (buffer, midi);
        EXPECT_EQ (buffer.getSample (0, 100), i == 0 ? 0.0f : 0.5f);
        EXPECT_EQ (buffer.getSample (1, 100), i == 0 ? 0.0f : 0.25f);
    }
    block (*processor, 256);
    EXPECT_FALSE (allZero (block (*processor, 256)));
}

TEST_F (ProcessorTest, MonoInputIsCopiedToBothSidesThreeDecibelsDown)
{
    data.writeComplete();
    auto processor = makeProcessor();
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (processor->setBusesLayout (mono));
    ASSERT_EQ (processor->getTotalNumInputChannels(), 1);
    processor->prepareToPlay (48000.0, 512);

    for (int i = 0; i < 3; ++i)
        block (*processor, 512, 1.0f, 0.0f);
    const auto [left, right] = processor->getAnalyzer()->getInputLevels();
    EXPECT_NEAR (left.peak, -3.0f, 0.01f);
    EXPECT_NEAR (right.peak, -3.0f, 0.01f);

    // A buffer flagged as clear gets neither copy nor gain and comes out silent.
    juce::AudioBuffer<float> cleared (2, 512);
    cleared.clear();
    juce::MidiBuffer midi;
    processor->processBlock (cleared, midi);
    EXPECT_FALSE (cleared.hasBeenCleared());
    juce::AudioBuffer<float> empty (2, 0);
    processor->processBlock (empty, midi);
    EXPECT_EQ (empty.getNumSamples(), 0);
}

TEST_F (ProcessorTest, StereoInputReachesTheEngineUnchanged)
{
    data.writeComplete();
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    for (int i = 0; i < 3; ++i)
        block (*processor, 512, 1.0f, 0.5f);
    const auto [left, right] = processor->getAnalyzer()->getInputLevels();
    EXPECT_NEAR (left.peak, 0.0f, 0.01f);
    EXPECT_NEAR (right.peak, -6.02f, 0.01f);
}

TEST_F (ProcessorTest, AReservedChoiceSilencesTheOutputAtOnceWithoutTheWarning)
{
    data.writeComplete();
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    block (*processor, 512);
    ASSERT_FALSE (allZero (block (*processor, 512)));
    pumpUntil ([] { return false; }, 100); // the framework stores the current values in the tree

    // The ready flag still follows the tree's copy (it clears at the next ping), but the output
    // is silent from the first block: the same outcome as a restored or offline "Reserved".
    setPlain (*processor, "reverb", 5.0f); // the first "Reserved" choice
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE (allZero (block (*processor, 512))) << "block " << i;
    pumpUntil ([] { return false; }, 1100); // past a ping
    EXPECT_TRUE (allZero (block (*processor, 512)));
    EXPECT_TRUE (processor->getSupportedValue().get()) << "no warning for a reserved choice";
    EXPECT_EQ (processor->getAnalyzer(), nullptr);

    setPlain (*processor, "reverb", 1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return ! allZero (block (*processor, 512)); }, 4000));
}

TEST_F (ProcessorTest, ChangingTheReverbSwitchesTheEngineBehindAFade)
{
    data.writeComplete();
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    const float before = processor->getAnalyzer()->getRt60();

    setPlain (*processor, "reverb", 1.0f);
    bool faded = false;
    EXPECT_TRUE (pumpUntil ([&] {
        const bool silent = allZero (block (*processor, 512));
        faded = faded || silent;
        const auto analyzer = processor->getAnalyzer();
        return analyzer != nullptr && analyzer->getRt60() != before;
    }));
    EXPECT_TRUE (faded) << "the output passes through silence between the engines";
    EXPECT_TRUE (pumpUntil ([&] { return ! allZero (block (*processor, 512)); }));
}

TEST_F (ProcessorTest, AReverbChosenJustBeforePrepareIsBuiltThereAndPlaysWithoutAFade)
{
    data.writeComplete();
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 512);
    const float firstReverb = processor->getAnalyzer()->getRt60();
    processor->releaseResources();

    // No message is dispatched in between, so the tree's own copy of the value is still the old one.
    setPlain (*processor, "reverb", 2.0f);
    processor->prepareToPlay (48000.0, 512);
    EXPECT_NE (processor->getAnalyzer()->getRt60(), firstReverb);

    juce::MidiBuffer midi;
    for (int i = 0; i < 12; ++i)
    {
        auto buffer = filledBuffer (512, 0.5f, 0.25f);
        processor->processBlockBypassed (buffer, midi);
        if (i == 0)
            continue; // the block of latency
        ASSERT_EQ (buffer.getMagnitude (0, 0, 512), 0.5f) << "block " << i << " is at full gain";
        ASSERT_EQ (buffer.getMagnitude (1, 0, 512), 0.25f) << "block " << i << " is at full gain";
    }
}

TEST_F (ProcessorTest, StateRoundTripsIntoAFreshInstance)
{
    data.writeComplete();
    auto source = makeProcessor();
    const float values[] = { 3.0f, -6.5f, 42.0f, 70.0f, 25.0f, 120.0f, 2.5f };
    for (std::size_t i = 0; i < 7; ++i)
        setPlain (*source, parameterIds[i], values[i]);
    const auto blob = stateOf (*source);

    const auto* bytes = static_cast<const unsigned char*> (blob.getData());
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);
    const juce::String text (reinterpret_cast<const char*> (bytes + 8));
    EXPECT_FALSE (text.containsChar ('\n'));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PARAMETERS"));
    EXPECT_EQ (xml->getNumChildElements(), 7);
    EXPECT_EQ (xml->getChildByAttribute ("id", "reverb")->getDoubleAttribute ("value"), 3.0);

    auto restored = makeProcessor();
    restored->setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    for (std::size_t i = 0; i < 7; ++i)
    {
        auto* parameter = restored->getParameterTree().getParameter (parameterIds[i]);
        EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), values[i], 1e-4f) << parameterIds[i];
    }
}

TEST_F (ProcessorTest, BlobsThatFailTheRulesAreIgnored)
{
    data.writeComplete();
    auto source = makeProcessor();
    setPlain (*source, "pre_delay", 42.0f);
    const auto good = stateOf (*source);
    const auto withBytes = [&] (std::size_t offset, std::vector<unsigned char> replacement) {
        juce::MemoryBlock blob (good);
        std::memcpy (static_cast<char*> (blob.getData()) + offset, replacement.data(), replacement.size());
        return blob;
    };
    const auto documentBlob = [] (const juce::String& document) {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (document), blob);
        return blob;
    };
    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
        bool applied;
    };
    const Case cases[] = {
        { "the saved blob", good, true },
        { "8 bytes", juce::MemoryBlock (good.getData(), 8), false },
        { "another magic", withBytes (0, { 'V', 'C', '3', '!' }), false },
        { "length 0", withBytes (4, { 0, 0, 0, 0 }), false },
        { "length with the top bit set", withBytes (4, { 0x10, 0, 0, 0x80 }), false },
        { "length beyond the data", withBytes (4, { 0xff, 0xff, 0xff, 0x7f }), true },
        { "text that is no XML", withBytes (8, { '{', '{', '{' }), false },
        { "bytes that are no UTF-8", withBytes (20, { 0xff, 0xfe, 0xc3 }), false },
        { "another root", documentBlob ("<OTHER><PARAM id=\"pre_delay\" value=\"42\"/></OTHER>"), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto target = makeProcessor();
        target->setStateInformation (c.blob.getData(), static_cast<int> (c.blob.getSize()));
        auto* preDelay = target->getParameterTree().getParameter ("pre_delay");
        EXPECT_EQ (preDelay->convertFrom0to1 (preDelay->getValue()) == 42.0f, c.applied);
    }
}

TEST_F (ProcessorTest, AudioThreadIsRealtimeSafeUnderAutomationFromTwoThreads)
{
    data.writeComplete();
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);
    block (*processor, 256);

    std::atomic<bool> automating { true };
    auto automate = [&] (unsigned seed) {
        juce::Random random (seed);
        while (automating)
            for (const auto* id : parameterIds)
            {
                auto* parameter = processor->getParameterTree().getParameter (id);
                const float plain = std::string (id) == "reverb" ? static_cast<float> (random.nextInt (5))
                                                                  : parameter->convertFrom0to1 (random.nextFloat());
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
            }
    };
    std::thread first (automate, 1u), second (automate, 2u);

    auto buffer = filledBuffer (256, 0.5f, -0.5f);
    juce::MidiBuffer midi;
    std::size_t allocations = 0, locks = 0;
    for (int i = 0; i < 3000; ++i)
    {
        if (i % 8 == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (500)); // lets the worker build
        RealtimeGuard guard;
        if (i % 2 == 0)
            processor->processBlock (buffer, midi);
        else
            processor->processBlockBypassed (buffer, midi);
        allocations += guard.allocations();
        locks += guard.locks();
    }
    automating = false;
    first.join();
    second.join();
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (locks, 0u);
}
} // namespace

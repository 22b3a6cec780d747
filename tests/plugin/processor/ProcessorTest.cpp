/*
 * Drives whole plugin instances through the calls a host makes: create, set parameters, prepare,
 * process blocks, save and restore state. Where a test needs reverb data, it writes the files
 * before making the instance, because the list of choices is taken from them at that moment.
 * Parameter changes reach the processor partly at once and partly through the message loop, so
 * some tests pump messages and others avoid it on purpose. Results are read from the output
 * samples, the supported value, the latency and the analyzer, which is null while there is no
 * engine.
 */
#include "plugin/processor/Processor.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/engine/IAnalyzer.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HostileInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

using fenvox::reverb::Processor;
using namespace nello::test;

namespace
{
// Registered during static initialisation, which is before the tests run, so the environment is
// set up ahead of the first of them. GoogleTest owns the object and deletes it; the pointer kept
// here only gives the initialiser a place to live and must not be deleted.
const auto* const userFolder = ::testing::AddGlobalTestEnvironment (new UserFolderEnvironment);

// The round-trip test pairs its values with these ids by position, so a change of order here must
// be made there too.
const char* const parameterIds[] = { "reverb",     "input_level", "pre_delay",   "dry_wet",
                                     "early_late", "decay",       "output_level" };

// Compares exactly, with no threshold, so a faint tail or the start of a fade does not count as
// silence. A NaN differs from 0 and so fails as well, while a buffer with no samples passes.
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

/** A "VC2!" blob around any text, well-formed or not. */
juce::MemoryBlock rawBlob (const std::string& text)
{
    const auto bytes = stateBlobBytes (text);
    return { bytes.data(), bytes.size() };
}

class ProcessorTest : public MessageThreadTest
{
protected:
    // createPluginFilter hands back a raw pointer that the caller owns, as JUCE's plugin wrappers
    // expect. The cast gives null for any other processor type, which the first test checks for
    // before it goes on.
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

    // Takes the value in the parameter's own units and goes through the 0 to 1 range a host uses.
    // With 200 choices, reverb 5 is sent as 5/199. The parameter object changes at once, but the
    // copy in the value tree follows only when messages are dispatched.
    static void setPlain (Processor& processor, const char* id, float plain)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    static float plainValue (Processor& processor, const char* id)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    static void restore (Processor& processor, const juce::MemoryBlock& blob)
    {
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    }

    /** The saved state's XML. */
    static std::unique_ptr<juce::XmlElement> savedXml (Processor& processor)
    {
        const auto blob = stateOf (processor);
        return juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    }

    /** The reverb time of the engine that a fresh instance builds for the reverb at the rate. */
    float reverbTimeOf (float reverbIndex, double rate = 48000.0)
    {
        auto processor = makeProcessor();
        setPlain (*processor, "reverb", reverbIndex);
        processor->prepareToPlay (rate, 512);
        const auto analyzer = processor->getAnalyzer();
        // -1 stands for no engine; the host settings test asserts a result above 0 before it
        // compares.
        return analyzer != nullptr ? analyzer->getRt60() : -1.0f;
    }

    static juce::MemoryBlock stateOf (Processor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return blob;
    }

    // GoogleTest builds a new fixture for every test, so each starts with its own folder, which
    // holds no reverb data until the test writes some. The list of choices is fixed when an
    // instance is made, so writing has to come before makeProcessor.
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
    // The data offers five reverbs, indices 0 to 4, and the list is filled up to 200 with
    // "Reserved". The fixed count keeps the mapping from a host's 0 to 1 value to an index the
    // same when reverbs are added: index 3 is 3/199 either way.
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
        { Set::stereo(), Set::stereo(), true },         { Set::mono(), Set::stereo(), true },
        { Set::create5point1(), Set::stereo(), false }, { Set::disabled(), Set::stereo(), false },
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
        auto* reverb = dynamic_cast<juce::AudioParameterChoice*> (
            processor->getParameterTree().getParameter ("reverb"));
        ASSERT_NE (reverb, nullptr);
        std::vector<std::string> choices;
        for (const auto& choice : reverb->choices)
            choices.push_back (choice.toStdString());
        EXPECT_EQ (choices, c.choices);

        // This rate and block size are supported with complete data, so only the data can explain
        // the refusal here. The latency is still reported, as it follows the block size and not
        // the engine.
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

    // Prepare has to absorb the failed build, since an exception here would reach the host.
    EXPECT_NO_THROW (processor->prepareToPlay (48000.0, 512));
    EXPECT_FALSE (processor->getSupportedValue().get());
    EXPECT_EQ (processor->getAnalyzer(), nullptr);
    EXPECT_TRUE (allZero (block (*processor, 512)));

    // Recovery takes only a new prepare, with the same instance and the same choice.
    data.writeReverb ("Epsilon Cave", 1000.0f, 512);
    processor->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor->getSupportedValue().get());
    // The first block holds nothing but the block of latency, so sound is looked for in the second
    // one.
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
    // The two inputs differ on the left, 0.5 then 1.5, so reading 0.5 in the second round proves
    // that the first block came back and not the current one. The first round gives 0 because
    // nothing had been put in before it.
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

    // The right sample is 0 here, so a right level of -3 dB can only come from the copy of the
    // left channel.
    for (int i = 0; i < 3; ++i)
        block (*processor, 512, 1.0f, 0.0f);
    const auto [left, right] = processor->getAnalyzer()->getInputLevels();
    // The gain is -3 dB itself: a factor of 1/sqrt(2) would read about -3.0103 and fall just
    // outside the tolerance of 0.01.
    EXPECT_NEAR (left.peak, -3.0f, 0.01f);
    EXPECT_NEAR (right.peak, -3.0f, 0.01f);

    // A buffer flagged as clear gets neither copy nor gain and comes out silent.
    juce::AudioBuffer<float> cleared (2, 512);
    cleared.clear();
    juce::MidiBuffer midi;
    processor->processBlock (cleared, midi);
    // JUCE drops the cleared flag once a write pointer is taken, so its absence shows that the
    // block was processed and not skipped.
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
    // Full scale reads 0 dB and half of it 20 log10(0.5) = -6.02 dB. The 3 dB cut for mono input
    // would show on both sides if it were applied here.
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
    // No message is dispatched inside this loop, so the silence cannot depend on the ping or the
    // tree. Twenty blocks of 512 are about 213 ms of audio.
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
    // The predicate does two jobs: every poll processes a block, which lets the fade advance, and
    // then looks at the analyzer. That may be null while the engines change over. Silence seen in
    // any poll is remembered, since it may be over by the time the new reverb time shows.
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
    // The bypassed path is used because its output is the delayed input times the fade gain, so
    // exact peaks of 0.5 and 0.25 can be expected. A wet signal would hide a change of gain.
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
    // Nine bytes surround the text: four of magic, four of length and a closing zero. A text of
    // 100 bytes makes a blob of 109 with 100 in the length field, lowest byte first.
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
    // Overwrites bytes in a copy and leaves the size alone; offset 0 is the magic, 4 the length
    // and 8 the start of the text.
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
    // The length bytes run from lowest to highest: 0x10, 0, 0, 0x80 is 0x80000010, negative as a
    // signed 32-bit number, and is refused. 0xff, 0xff, 0xff, 0x7f is 2147483647, positive but far
    // past the data, and the blob still applies, as the text itself is whole. Eight bytes are a
    // header without any text.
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

TEST_F (ProcessorTest, HostileStateBlobsLeaveTheParametersAsTheyWere)
{
    data.writeComplete();
    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };
    // A parser that calls itself once per level can run out of stack at these depths, so the
    // nested documents test for survival as much as for the value.
    const Case cases[] = {
        { "a self-referencing entity", rawBlob (selfReferencingEntityState ("pre_delay")) },
        { "10,000 levels deep", rawBlob (deeplyNestedState (10000, "pre_delay", "42")) },
        { "100,000 levels deep", rawBlob (deeplyNestedState (100000, "pre_delay", "42")) },
        { "a value that is NaN", rawBlob ("<PARAMETERS><PARAM id=\"pre_delay\" value=\"nan\"/></PARAMETERS>") },
        { "an infinite value", rawBlob ("<PARAMETERS><PARAM id=\"pre_delay\" value=\"-inf\"/></PARAMETERS>") },
        { "a value beyond a float", rawBlob ("<PARAMETERS><PARAM id=\"pre_delay\" value=\"1e999\"/></PARAMETERS>") },
        { "a value that is no number",
          rawBlob ("<PARAMETERS><PARAM id=\"pre_delay\" value=\"twelve\"/></PARAMETERS>") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto processor = makeProcessor();
        // Set to 12 first so that each wrong outcome would show: 42 from a nested document, a
        // range limit from an infinite value, or 0 from text that a lenient number parser cannot
        // read.
        setPlain (*processor, "pre_delay", 12.0f);
        restore (*processor, c.blob);
        EXPECT_EQ (plainValue (*processor, "pre_delay"), 12.0f);
        const auto xml = savedXml (*processor);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getChildByAttribute ("id", "pre_delay")->getDoubleAttribute ("value"), 12.0);
    }
}

TEST_F (ProcessorTest, ARestoreTakesOnlyTheSevenParametersAndSavesNothingElse)
{
    data.writeComplete();
    std::string foreign (200000, 'x');
    // What has to be taken from this is pre_delay 42, spaces around the number included, and
    // dry_wet 25.5. The later pre_delay of 7, the unknown id, the PARAM without an id and the
    // OTHER element that names dry_wet all have to be passed over.
    std::string text = "<PARAMETERS junk=\"" + foreign
                       + "\"><FOREIGN><deep><deeper/></deep></FOREIGN>"
                         "<PARAM id=\"pre_delay\" value=\" 42 \" extra=\""
                       + foreign
                       + "\"/>"
                         "<PARAM id=\"pre_delay\" value=\"7\"/>"
                         "<PARAM id=\"no_such_parameter\" value=\"1\"/>"
                         "<PARAM value=\"3\"/><OTHER id=\"dry_wet\" value=\"5\"/>"
                         "<PARAM id=\"dry_wet\" value=\"25.5\"/>";
    for (int i = 0; i < 2000; ++i)
        text += "<PARAM id=\"foreign" + std::to_string (i) + "\" value=\"0\"/>";
    text += "</PARAMETERS>";

    auto processor = makeProcessor();
    restore (*processor, rawBlob (text));
    EXPECT_EQ (plainValue (*processor, "pre_delay"), 42.0f) << "the first element of an id counts";
    EXPECT_EQ (plainValue (*processor, "dry_wet"), 25.5f);

    const auto blob = stateOf (*processor);
    EXPECT_LT (blob.getSize(), 1024u);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 0);
    ASSERT_EQ (xml->getNumChildElements(), 7);
    for (const auto* child : xml->getChildIterator())
    {
        EXPECT_TRUE (child->hasTagName ("PARAM"));
        EXPECT_EQ (child->getNumAttributes(), 2) << child->getStringAttribute ("id");
        EXPECT_EQ (child->getNumChildElements(), 0);
    }

    // What a fresh instance saves comes back byte for byte when it is restored and saved again.
    auto fresh = makeProcessor();
    const auto saved = stateOf (*fresh);
    restore (*fresh, saved);
    EXPECT_EQ (stateOf (*fresh), saved);
}

TEST_F (ProcessorTest, NonFiniteParameterValuesAndInputSamplesNeverReachTheOutput)
{
    data.writeComplete();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto hostile = makeProcessor();
    auto reference = makeProcessor();
    for (auto* p : { hostile.get(), reference.get() })
    {
        setPlain (*p, "dry_wet", 60.0f);
        // The framework tells the first set of a parameter to its listeners even when it changes
        // nothing; the selection this makes is taken up by prepare, before any fade.
        setPlain (*p, "reverb", 4.0f);
        p->prepareToPlay (48000.0, 256);
    }

    // Feeds both instances the same blocks, except that hostileInput puts a NaN and an infinity
    // where the reference gets 0, and requires equal output sample by sample. An ASSERT inside a
    // lambda leaves only the lambda, so after a failure the test still goes on with the next step.
    const auto run = [&] (int blocks, bool hostileInput) {
        for (int i = 0; i < blocks; ++i)
        {
            auto mine = filledBuffer (256, 0.5f, -0.25f), theirs = filledBuffer (256, 0.5f, -0.25f);
            // The bad samples come once, in block 1. In the run of 40, the 38 blocks that follow,
            // about 203 ms at 48 kHz, would show a NaN kept in a delay line or a reverb tail.
            if (hostileInput && i == 1)
            {
                mine.setSample (0, 17, nan);
                mine.setSample (1, 200, std::numeric_limits<float>::infinity());
                theirs.setSample (0, 17, 0.0f);
                theirs.setSample (1, 200, 0.0f);
            }
            juce::MidiBuffer midi;
            hostile->processBlock (mine, midi);
            reference->processBlock (theirs, midi);
            ASSERT_TRUE (allFinite (mine)) << "block " << i;
            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < 256; ++s)
                    ASSERT_EQ (mine.getSample (c, s), theirs.getSample (c, s)) << "block " << i;
        }
    };
    run (2, false);

    // Host automation with NaN: every parameter keeps its value, the output never changes.
    for (const auto* id : parameterIds)
    {
        SCOPED_TRACE (id);
        const float before = plainValue (*hostile, id);
        hostile->getParameterTree().getParameter (id)->setValueNotifyingHost (nan);
        EXPECT_EQ (plainValue (*hostile, id), before);
        EXPECT_EQ (hostile->getParameterTree().getRawParameterValue (id)->load(), before);
    }
    run (4, false);
    const auto xml = savedXml (*hostile);
    ASSERT_NE (xml, nullptr);
    EXPECT_FALSE (xml->toString().containsIgnoreCase ("nan"));
    EXPECT_EQ (xml->getChildByAttribute ("id", "dry_wet")->getDoubleAttribute ("value"), 60.0);

    // NaN and infinite input samples are silence; the output matches the reference throughout.
    run (40, true);
}

TEST_F (ProcessorTest, ARestoredReverbTheDataCannotOfferIsSavedBackUnchanged)
{
    // Eight reverbs; the project chose the eighth.
    auto names = reverbNames();
    for (const auto* extra : { "Zeta Vault", "Eta Stage", "Theta Shed" })
        names.push_back (extra);
    const auto projectState = rawBlob (
        "<PARAMETERS><PARAM id=\"reverb\" value=\"7\"/><PARAM id=\"pre_delay\" value=\"20\"/></PARAMETERS>");

    // Opened on a machine without the data: two choices, the index is clamped, but saved as it was.
    juce::MemoryBlock savedWithoutData;
    {
        // No data has been written yet, so the two warning choices are all there is and index 7 is
        // clamped to 1, the last of them. The 7 has to be kept apart from the parameter, because
        // the parameter cannot hold it.
        auto withoutData = makeProcessor();
        restore (*withoutData, projectState);
        EXPECT_EQ (plainValue (*withoutData, "pre_delay"), 20.0f);
        EXPECT_EQ (plainValue (*withoutData, "reverb"), 1.0f);
        savedWithoutData = stateOf (*withoutData);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (savedWithoutData.getData(),
                                                                 static_cast<int> (savedWithoutData.getSize()));
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getChildByAttribute ("id", "reverb")->getDoubleAttribute ("value"), 7.0);

        // A choice made on that machine replaces what was kept.
        setPlain (*withoutData, "reverb", 0.0f);
        EXPECT_EQ (savedXml (*withoutData)->getChildByAttribute ("id", "reverb")->getDoubleAttribute ("value"), 0.0);
    }

    // With the data installed the project plays its reverb again.
    data.writeBundle (names);
    // Each reverb gets its own decay time, so the reverb time of the built engine tells which file
    // was used.
    for (std::size_t i = 0; i < names.size(); ++i)
        data.writeReverb (names[i], reverbRt60Ms (i), 256 * (i + 1));
    // The list of choices is fixed per instance, so the new data takes effect only in a new one.
    auto withData = makeProcessor();
    restore (*withData, savedWithoutData);
    EXPECT_EQ (plainValue (*withData, "reverb"), 7.0f);
    withData->prepareToPlay (48000.0, 512);
    const auto analyzer = withData->getAnalyzer();
    ASSERT_NE (analyzer, nullptr);
    EXPECT_EQ (analyzer->getRt60(), reverbTimeOf (7.0f));
    EXPECT_NE (analyzer->getRt60(), reverbTimeOf (6.0f));
    EXPECT_EQ (savedXml (*withData)->getChildByAttribute ("id", "reverb")->getDoubleAttribute ("value"), 7.0);
}

TEST_F (ProcessorTest, HostSettingsOutOfTheOrdinaryGetAClearOutcome)
{
    data.writeComplete();
    struct Case
    {
        const char* what;
        double rate;
        int block;
        bool supported, engine;
    };
    // 48000.0000001 and 44100.001 count as the data's rates 48000 and 44100. A rate with no data
    // rate near it, or a block size of 0 or less, gets neither support nor an engine. A positive
    // block that is merely no power of two keeps its engine, as the first test shows.
    const Case cases[] = {
        { "a rate a hair above a data rate", 48000.0000001, 512, true, true },
        { "a rate a thousandth above a data rate", 44100.001, 256, true, true },
        { "a rate of 1 GHz", 1e9, 512, false, false },
        { "a rate of 20 Hz", 20.0, 512, false, false },
        { "a rate that is NaN", std::nan (""), 512, false, false },
        { "a negative block size", 48000.0, -5, false, false },
        { "a block size of 0", 48000.0, 0, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto processor = makeProcessor();
        processor->prepareToPlay (48000.0, 512); // an earlier engine must not outlive settings it cannot serve
        EXPECT_NO_THROW (processor->prepareToPlay (c.rate, c.block));
        EXPECT_EQ (processor->getSupportedValue().get(), c.supported);
        // A block of -5 is reported as a latency of 0, since a negative latency has no meaning to
        // a host.
        EXPECT_EQ (processor->getLatencySamples(), std::max (c.block, 0));
        const auto analyzer = processor->getAnalyzer();
        ASSERT_EQ (analyzer != nullptr, c.engine);
        if (c.engine)
        {
            // The reverb's own responses were found for the rate, so its wet path plays.
            const float expected = reverbTimeOf (4.0f, std::round (c.rate));
            ASSERT_GT (expected, 0.0f);
            EXPECT_NEAR (analyzer->getRt60(), expected, 1e-3f * expected);
        }
        if (c.block > 0)
        {
            block (*processor, c.block); // the block of latency
            EXPECT_EQ (allZero (block (*processor, c.block)), ! c.supported);
        }
    }
}

TEST_F (ProcessorTest, AudioThreadIsRealtimeSafeUnderAutomationFromTwoThreads)
{
    data.writeComplete();
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);
    block (*processor, 256);

    std::atomic<bool> automating { true };
    // Writes all seven parameters in turn until told to stop. nextInt (5) gives 0 to 4, the five
    // real reverbs, so the engine keeps changing but no reserved choice is made. Each thread has
    // its own generator, as juce::Random must not be shared between threads without a lock.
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
        // The sleep lies outside the guard and comes 375 times in 3000 rounds, at least 187 ms in
        // all. Without it the loop could end before a new engine is ready, and the handover would
        // go untested.
        if (i % 8 == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (500)); // lets the worker build
        // Lives for one round only, so each count covers a single process call. The counts are
        // read while the guard is still alive and added up for the checks after the loop.
        RealtimeGuard guard;
        // Alternating the two paths tests the change between normal and bypassed processing as
        // well. The buffer is reused, so the output of one call is the input of the next.
        if (i % 2 == 0)
            processor->processBlock (buffer, midi);
        else
            processor->processBlockBypassed (buffer, midi);
        allocations += guard.allocations();
        locks += guard.locks();
    }
    // The threads hold references to the processor and the flag, so both are joined before the
    // test ends and destroys them.
    automating = false;
    first.join();
    second.join();
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (locks, 0u);
}
} // namespace

// What a DAW sees of the built .vst3: identity, parameters, layouts, latency and state.
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/HostError.h"

namespace nello::e2e
{
namespace
{
    using fenvox::offlinehost::PluginHost;

    class HostView : public InstalledPlugin
    {
    };

    // Puts exactly one input bus and one output bus into the layout, so the answer to
    // setBusesLayout depends on the two channel sets alone.
    juce::AudioProcessor::BusesLayout layoutOf (juce::AudioChannelSet input, juce::AudioChannelSet output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        return layout;
    }
} // namespace

TEST_F (HostView, DescribesTheProductAsAVst3Reverb)
{
    const auto host = load();
    const auto& description = host->getDescription();
    EXPECT_EQ (description.name, "Ostrane NELLO");
    EXPECT_EQ (description.manufacturerName, "Fennick");
    EXPECT_EQ (description.version, "1.3.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.category, "Fx|Reverb");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (host->getInstance().getName(), "Ostrane NELLO");
    EXPECT_FALSE (host->getInstance().acceptsMidi());
}

TEST_F (HostView, PublishesSevenParametersAndTheWrappersBypass)
{
    struct Expected
    {
        const char* id;
        const char* name;
        const char* label;
        const char* minimum;
        const char* maximum;
        const char* defaultText;
    };
    // The rows follow the plug-in's own parameter order, because the loop below pairs them with
    // the published list by index. The minimum and maximum are the texts at the normalised values
    // 0 and 1, and the default is the text at getDefaultValue(): decay runs from 50.00 to 150.00
    // and starts at 100.00.
    const Expected expected[] {
        { "reverb", "Reverb", "", "Small Room", "Reserved", "Concert Hall" },
        { "input_level", "Input Level", "dB", "-96.00", "12.00", "0.00" },
        { "pre_delay", "Pre Delay", "ms", "0.00", "500.00", "0.00" },
        { "dry_wet", "Dry / Wet", "%", "0.00", "100.00", "50.00" },
        { "early_late", "Early / Late", "%", "0.00", "100.00", "50.00" },
        { "decay", "Decay", "%", "50.00", "150.00", "100.00" },
        { "output_level", "Output Level", "dB", "-96.00", "12.00", "0.00" },
    };

    const auto host = load();
    const auto& parameters = host->getInstance().getParameters();
    // Seven rows plus the bypass make eight. This is an assertion because the code below indexes
    // the list up to 7.
    ASSERT_EQ (parameters.size(), 8);

    for (int i = 0; i < 7; ++i)
    {
        const auto& want = expected[i];
        SCOPED_TRACE (want.id);
        // The parameter ID is only reachable through the hosted parameter class, so the cast has
        // to succeed before anything is compared.
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), PluginHost::vst3ParameterId (want.id));
        EXPECT_EQ (parameter->getName (100), want.name);
        EXPECT_EQ (parameter->getLabel(), want.label);
        EXPECT_EQ (parameter->getText (0.0f, 100), want.minimum);
        EXPECT_EQ (parameter->getText (1.0f, 100), want.maximum);
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 100), want.defaultText);
        EXPECT_TRUE (parameter->isAutomatable());
    }

    // Ten demo reverbs, padded to 200 choices because the data are complete.
    EXPECT_EQ (parameters[0]->getNumSteps(), 200);
    // The names leave out the padding: the parameter has 200 steps, but only 10 of them are
    // reverbs a user can pick. The padded ones read "Reserved", which is why that is the text
    // expected at the maximum.
    EXPECT_EQ (host->getReverbNames().size(), 10);

    auto* bypass = host->getInstance().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, parameters[7]);
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_EQ (bypass->getDefaultValue(), 0.0f);
}

TEST_F (HostView, AcceptsMonoOrStereoInToStereoOutOnly)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool accepted;
    };
    // All cases go to the same instance one after another, so a layout accepted earlier is in
    // force when a later one is refused.
    const Case cases[] {
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::stereo(), false },
    };

    const auto host = load();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input.getDescription() + " -> " + c.output.getDescription());
        EXPECT_EQ (host->getInstance().setBusesLayout (layoutOf (c.input, c.output)), c.accepted);
    }
    // A channel count outside mono and stereo surfaces as an exception from the host, not as a
    // return value.
    EXPECT_THROW (host->prepare (rate, block, 3), fenvox::offlinehost::HostError);
}

TEST_F (HostView, ReportsOneBlockOfLatency)
{
    const auto host = load();
    // One instance is prepared again and again, so the reported latency has to follow each new
    // block size. 300 shows that this also holds for a size that is not a power of two.
    for (const int blockSize : { 64, 512, 1024, 300 })
    {
        host->prepare (rate, blockSize, 2);
        EXPECT_EQ (host->getInstance().getLatencySamples(), blockSize);
    }
}

TEST_F (HostView, RestoresASavedStateIntoAFreshInstance)
{
    // Each value differs from its parameter's default, so a restore that did nothing would fail
    // the comparison. The texts carry two decimals because they are compared exactly with what the
    // parameter displays.
    const std::pair<const char*, const char*> settings[] {
        { "input_level", "-6.50" }, { "pre_delay", "120.00" }, { "dry_wet", "25.00" },
        { "early_late", "70.00" },  { "decay", "80.00" },      { "output_level", "3.00" },
    };

    juce::MemoryBlock state;
    {
        const auto first = load();
        for (const auto& [id, text] : settings)
            first->setParameterText (id, text);
        first->selectReverb ("Cathedral");
        first->prepare (rate, block, 2);
        juce::AudioBuffer<float> silence (2, block);
        silence.clear();
        // Processing one block hands the new values to the plug-in before its state is saved.
        first->processBlock (silence);
        // The state outlives this scope but the first instance does not, so the second can only
        // get the settings from the saved bytes.
        state = first->saveState();
    }

    const auto second = load();
    second->restoreState (state);
    for (const auto& [id, text] : settings)
    {
        auto* parameter = second->findParameter (id);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getCurrentValueAsText(), text) << id;
    }
    // The reverb is checked apart from the table because it was chosen through selectReverb and
    // not set as a text.
    EXPECT_EQ (second->findParameter ("reverb")->getCurrentValueAsText(), "Cathedral");
}

TEST_F (HostView, RefusesUnknownParametersAndReverbs)
{
    const auto host = load();
    // Looking up an unknown ID gives null, while setting it throws.
    EXPECT_EQ (host->findParameter ("room_size"), nullptr);
    EXPECT_THROW (host->setParameterText ("room_size", "1"), fenvox::offlinehost::HostError);
    // "Reserved" is a text the parameter itself shows for padded choices, yet it is refused just
    // like a name that stands for no reverb.
    EXPECT_THROW (host->selectReverb ("Reserved"), fenvox::offlinehost::HostError);
    EXPECT_THROW (host->selectReverb ("Garage"), fenvox::offlinehost::HostError);
}
} // namespace nello::e2e

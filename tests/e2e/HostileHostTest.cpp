// The built .vst3 under a hostile project file and a careless host: states that would overflow
// the XML parser's stack, values that are not finite, and NaN in the audio.
#include "tests/e2e/InstalledPlugin.h"

#include "tests/support/HostileInput.h"
#include "tools/offline-host/EditorWindow.h"
#include "tools/offline-host/HostError.h"
#include "tools/offline-host/PrivateDisplay.h"

#include <cmath>
#include <limits>
#include <string>

namespace nello::e2e
{
namespace
{
    class HostileHost : public InstalledPlugin
    {
    };

    class HostileHostWindow : public InstalledPlugin
    {
    protected:
        HostileHostWindow() { fenvox::offlinehost::ensureDisplay(); }
    };

    /** A state in the form JUCE's VST3 hosting saves, handing the plug-in's component these bytes. */
    juce::MemoryBlock hostStateHolding (const std::string& pluginState)
    {
        juce::XmlElement state ("VST3PluginState");
        const juce::MemoryBlock bytes (pluginState.data(), pluginState.size());
        state.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (state, blob);
        return blob;
    }

} // namespace

TEST_F (HostileHost, ProjectStatesThatWouldOverflowTheParserOrHoldNaNChangeNothing)
{
    const std::pair<const char*, std::string> states[] = {
        { "a self-referencing entity", test::selfReferencingEntityState ("dry_wet") },
        { "100,000 levels deep", test::deeplyNestedState (100000, "dry_wet", "10") },
        { "a NaN value", "<PARAMETERS><PARAM id=\"dry_wet\" value=\"nan\"/></PARAMETERS>" },
    };
    for (const auto& [what, text] : states)
    {
        SCOPED_TRACE (what);
        const auto host = load();
        host->setParameterText ("dry_wet", "60");
        // A block hands the value to the plug-in, as in a host that has played the project.
        host->prepare (rate, block, 2);
        juce::AudioBuffer<float> silence (2, block);
        silence.clear();
        host->processBlock (silence);
        host->restoreState (hostStateHolding (test::stateBlobBytes (text)));
        EXPECT_EQ (host->findParameter ("dry_wet")->getCurrentValueAsText(), "60.00");
    }
}

// The host's own wrapper of a saved project, deeply nested or declaring entities, is refused by
// the offline host before any parser sees it.
TEST_F (HostileHost, AHostileProjectWrapperIsRefusedByTheHost)
{
    const auto host = load();
    for (const auto& text :
         { test::deeplyNestedState (100000, "dry_wet", "10"), test::selfReferencingEntityState ("dry_wet") })
    {
        const auto blob = test::stateBlobBytes (text);
        EXPECT_THROW (host->restoreState (juce::MemoryBlock (blob.data(), blob.size())),
                      fenvox::offlinehost::HostError);
    }
}

TEST_F (HostileHost, NaNAutomationAndNaNInputLeaveTheOutputFiniteAndTheReverbPlaying)
{
    const auto host = load();
    EXPECT_THROW (host->setParameterText ("dry_wet", "nan"), fenvox::offlinehost::HostError);
    EXPECT_THROW (host->setParameterText ("pre_delay", "inf"), fenvox::offlinehost::HostError);
    host->prepare (rate, block, 2);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto* id : { "dry_wet", "decay", "input_level" })
        host->findParameter (id)->setValueNotifyingHost (nan);

    juce::AudioBuffer<float> input (2, (int) rate);
    for (int i = 0; i < input.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            input.setSample (channel, i, i % 480 == 0 ? 0.5f : 0.0f); // clicks every 10 ms
    input.setSample (0, 1000, nan);
    input.setSample (1, 7000, std::numeric_limits<float>::infinity());

    const auto output = host->render (input, (int) rate);
    ASSERT_TRUE (test::allFinite (output));
    EXPECT_GT (peakOf (output, 0, (int) rate / 2, (int) rate / 2), 0.01f) << "the reverb still plays after the NaN";
    EXPECT_GT (peakOf (output, 1, (int) rate + block, (int) rate / 2), 1.0e-4f) << "and rings on";
}
// JUCE's hosting passes its editor's scale factor on to the view's setContentScaleFactor, and the
// plug-in's wrapper hands any factor to the editor. A factor that is no display's scaling is
// refused: the window keeps its size, the user's UI size stays as stored, and a factor of 1 after
// it leaves everything as it was.
TEST_F (HostileHostWindow, ContentScaleFactorsThatAreNoDisplaysScalingChangeNothing)
{
    const auto host = load();
    fenvox::offlinehost::EditorWindow window (host->getInstance());
    const juce::Rectangle<int> page (640, 456);
    ASSERT_EQ (window.getBounds(), page);
    const auto preferences = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
                                 .getChildFile ("Fennick/OstraneNello/preferences.xml");
    const auto stored = preferences.loadFileAsString();
    ASSERT_TRUE (stored.contains ("scaleFactor"));

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const float factor : { nan, inf, -inf, 1e30f, 0.0f, -1.0f, 0.001f })
    {
        SCOPED_TRACE (factor);
        EXPECT_EQ (window.setContentScale (factor), page);
        EXPECT_EQ (window.setContentScale (1.0f), page);
        EXPECT_EQ (window.requestSize (640, 456), page) << "and the host's sizes still hold";
    }

    // A display's scaling is applied to the window, and is not the user's UI size either.
    EXPECT_EQ (window.setContentScale (2.0f), juce::Rectangle<int> (1280, 912));
    EXPECT_EQ (window.setContentScale (1.0f), page);
    fenvox::offlinehost::PluginHost::dispatchMessagesUntil ([] { return false; }, 400);
    EXPECT_EQ (preferences.loadFileAsString(), stored);
}
} // namespace nello::e2e

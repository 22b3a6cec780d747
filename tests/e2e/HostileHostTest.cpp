// The built .vst3 under a hostile project file and a careless host: states that would overflow
// the XML parser's stack, values that are not finite, and NaN in the audio.
#include "tests/e2e/InstalledPlugin.h"

#include "tools/offline-host/HostError.h"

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

    /** The plug-in's own "VC2!" blob around any text. */
    juce::MemoryBlock pluginBlob (const std::string& text)
    {
        juce::MemoryBlock blob;
        blob.append ("VC2!", 4);
        const auto length = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (text.size() + 1));
        blob.append (&length, 4);
        blob.append (text.c_str(), text.size() + 1);
        return blob;
    }

    /** A state in the form JUCE's VST3 hosting saves, handing the plug-in's component these bytes. */
    juce::MemoryBlock hostStateHolding (const juce::MemoryBlock& pluginState)
    {
        juce::XmlElement state ("VST3PluginState");
        state.createNewChildElement ("IComponent")->addTextElement (pluginState.toBase64Encoding());
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (state, blob);
        return blob;
    }

    std::string deeplyNested (int levels)
    {
        std::string text = "<PARAMETERS><PARAM id=\"dry_wet\" value=\"10\"/>";
        for (int i = 0; i < levels; ++i)
            text += "<a>";
        for (int i = 0; i < levels; ++i)
            text += "</a>";
        return text + "</PARAMETERS>";
    }

    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;
        return true;
    }
} // namespace

TEST_F (HostileHost, ProjectStatesThatWouldOverflowTheParserOrHoldNaNChangeNothing)
{
    const std::pair<const char*, std::string> states[] = {
        { "a self-referencing entity",
          "<?xml version=\"1.0\"?><!DOCTYPE P [<!ENTITY e \"&e;&e;\">]><PARAMETERS><PARAM id=\"dry_wet\" value=\"&e;\"/></PARAMETERS>" },
        { "100,000 levels deep", deeplyNested (100000) },
        { "a NaN value", "<PARAMETERS><PARAM id=\"dry_wet\" value=\"nan\"/></PARAMETERS>" },
    };
    for (const auto& [what, text] : states)
    {
        SCOPED_TRACE (what);
        const auto host = load();
        host->setParameterText ("dry_wet", "60");
        host->restoreState (hostStateHolding (pluginBlob (text)));
        EXPECT_EQ (host->findParameter ("dry_wet")->getCurrentValueAsText(), "60.00");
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
    ASSERT_TRUE (allFinite (output));
    EXPECT_GT (peakOf (output, 0, (int) rate / 2, (int) rate / 2), 0.01f) << "the reverb still plays after the NaN";
    EXPECT_GT (peakOf (output, 1, (int) rate + block, (int) rate / 2), 1.0e-4f) << "and rings on";
}
} // namespace nello::e2e

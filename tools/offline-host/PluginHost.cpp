#include "tools/offline-host/PluginHost.h"

#include "tools/offline-host/HostError.h"

#include "plugin/core/parameters/ParameterIds.h"
#include "plugin/core/services/XmlTreeFile.h"

#include <cmath>
#include <cstdint>

namespace juce
{
// JUCE's own step of its message loop (what runDispatchLoopUntil runs, which this build leaves out).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace fenvox::offlinehost
{
namespace
{
    constexpr int latencyWaitMs = 5000;

    const char* const paddingChoice = "Reserved";
} // namespace

PluginHost::PluginHost (const juce::File& bundle)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    if (types.isEmpty())
        throw HostError ("no VST3 plug-in in " + bundle.getFullPathName().toStdString());

    description = *types.getFirst();
    juce::String error;
    instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
    if (instance == nullptr)
        throw HostError ("cannot create " + description.name.toStdString() + ": " + error.toStdString());
}

PluginHost::~PluginHost()
{
    if (instance != nullptr)
        instance->releaseResources();
}

void PluginHost::prepare (double sampleRate, int blockSize, int inputChannels)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (inputChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    if (inputChannels < 1 || inputChannels > 2 || ! instance->setBusesLayout (layout))
        throw HostError ("the plug-in refuses " + std::to_string (inputChannels) + " input channel(s)");

    const int latencyBefore = instance->getLatencySamples();
    instance->prepareToPlay (sampleRate, blockSize);
    preparedBlockSize = blockSize;

    // A VST3 module announces a new latency with a restart request that reaches this host through
    // its message queue, as it would in a DAW; wait for it, unless the latency is already known.
    if (instance->getLatencySamples() == latencyBefore)
        dispatchMessagesUntil ([&] { return instance->getLatencySamples() != latencyBefore; }, latencyWaitMs);
}

bool PluginHost::dispatchMessagesUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        // Messages can keep coming (a window on a busy display gets events all the time): the
        // time is up even while there are more.
        while (juce::Time::getMillisecondCounter() < deadline && juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        if (done())
            return true;
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        juce::Thread::sleep (1);
    }
}

juce::File PluginHost::bundleOf (const juce::File& moduleFile)
{
    return moduleFile.getParentDirectory().getParentDirectory().getParentDirectory();
}

juce::String PluginHost::vst3ParameterId (const juce::String& id)
{
    return juce::String (static_cast<juce::uint32> (id.hashCode()) & 0x7fffffffu);
}

juce::AudioProcessorParameter* PluginHost::findParameter (const juce::String& id) const
{
    const auto wanted = vst3ParameterId (id);
    for (auto* parameter : instance->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == wanted)
                return parameter;
    return nullptr;
}

juce::AudioProcessorParameter& PluginHost::requireParameter (const juce::String& id) const
{
    if (auto* parameter = findParameter (id))
        return *parameter;
    throw HostError ("the plug-in has no parameter '" + id.toStdString() + "'");
}

void PluginHost::setParameterText (const juce::String& id, const juce::String& text)
{
    auto& parameter = requireParameter (id);
    const auto value = parameter.getValueForText (text);
    // "nan" and "inf" read as numbers; a host never sends such a value on purpose.
    if (! std::isfinite (value) || (! parameter.isDiscrete() && ! std::isfinite (text.getDoubleValue())))
        throw HostError ("no finite value for " + id.toStdString() + ": " + text.toStdString());
    parameter.setValueNotifyingHost (value);
}

juce::StringArray PluginHost::getReverbNames() const
{
    auto& parameter = requireParameter (reverb::parameterIds::reverb);
    const int count = parameter.getNumSteps();
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
    {
        auto name = parameter.getText (count > 1 ? (float) i / (float) (count - 1) : 0.0f, 1024);
        if (name != paddingChoice)
            names.add (name);
    }
    return names;
}

void PluginHost::selectReverb (const juce::String& name)
{
    // The choice parameter reads an unknown name as its first entry, so names are checked here.
    if (! getReverbNames().contains (name))
        throw HostError ("the plug-in has no reverb '" + name.toStdString() + "'");
    setParameterText (reverb::parameterIds::reverb, name);
}

juce::MemoryBlock PluginHost::saveState()
{
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    return state;
}

namespace
{
    // A state file is outside input: nothing here hands its text to the framework's recursive XML
    // parser before the structure rules have passed it, and the plug-in's own part is only scanned
    // for its root tag, so a hostile state reaches the plug-in, which has rules of its own.
    juce::String binaryXmlText (const void* data, std::size_t size)
    {
        constexpr std::uint32_t magic = 0x21324356; // the framework's binary XML: "VC2!", length, text
        if (size <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
            return {};
        const auto length = (std::size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4);
        return juce::String::fromUTF8 (static_cast<const char*> (data) + 8, (int) juce::jmin (size - 8, length));
    }

    juce::String rootTagOf (const juce::String& text)
    {
        for (int start = text.indexOfChar ('<'); start >= 0; start = text.indexOfChar (start + 1, '<'))
        {
            const auto next = text[start + 1];
            if (next == '?' || next == '!')
                continue;
            int end = start + 1;
            while (end < text.length() && ! juce::CharacterFunctions::isWhitespace (text[end]) && text[end] != '>'
                   && text[end] != '/')
                ++end;
            return text.substring (start + 1, end);
        }
        return {};
    }

    // A host's saved state wraps the plug-in's own: an XML element of the VST3 host holding the
    // component's state in base64, which is the plug-in's XML in JUCE's binary form.
    juce::String pluginStateTagOf (const juce::MemoryBlock& state)
    {
        const auto outerText = binaryXmlText (state.getData(), state.getSize());
        if (outerText.isEmpty() || ! fenvox::reverb::xmlTreeFile::hasAcceptableStructure (outerText))
            return {};
        const auto outer = juce::parseXML (outerText);
        if (outer == nullptr || ! outer->hasTagName ("VST3PluginState"))
            return {};
        const auto* component = outer->getChildByName ("IComponent");
        juce::MemoryBlock inner;
        if (component == nullptr || ! inner.fromBase64Encoding (component->getAllSubText()))
            return {};
        return rootTagOf (binaryXmlText (inner.getData(), inner.getSize()));
    }
} // namespace

void PluginHost::restoreState (const juce::MemoryBlock& state)
{
    // The plug-in ignores a blob it cannot read and keeps its defaults, so a wrong file would
    // render as if no state had been given.
    const auto tag = pluginStateTagOf (state);
    if (tag.isEmpty() || tag != pluginStateTagOf (saveState()))
        throw HostError ("not a saved state of " + description.name.toStdString());
    instance->setStateInformation (state.getData(), (int) state.getSize());
}

void PluginHost::processBlock (juce::AudioBuffer<float>& block)
{
    instance->processBlock (block, midi);
}

juce::AudioBuffer<float> PluginHost::render (const juce::AudioBuffer<float>& input, int tailSamples)
{
    if (preparedBlockSize <= 0)
        throw HostError ("render before prepare");

    const int latency = juce::jmax (0, instance->getLatencySamples());
    const int length = input.getNumSamples() + juce::jmax (0, tailSamples);
    const bool stereoInput = instance->getTotalNumInputChannels() == 2;

    juce::AudioBuffer<float> output (2, length);
    output.clear();
    juce::AudioBuffer<float> block (2, preparedBlockSize);

    for (int position = 0; position < length + latency; position += preparedBlockSize)
    {
        const int count = juce::jmin (preparedBlockSize, length + latency - position);
        block.setSize (2, count, false, false, true);
        block.clear();

        if (const int available = juce::jmin (count, input.getNumSamples() - position); available > 0)
        {
            block.copyFrom (0, 0, input, 0, position, available);
            if (stereoInput)
                block.copyFrom (1, 0, input, juce::jmin (1, input.getNumChannels() - 1), position, available);
        }

        processBlock (block);

        for (int i = 0; i < count; ++i)
            if (const int at = position + i - latency; at >= 0 && at < length)
                for (int channel = 0; channel < 2; ++channel)
                    output.setSample (channel, at, block.getSample (channel, i));
    }
    return output;
}
} // namespace fenvox::offlinehost

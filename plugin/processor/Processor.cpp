#include "plugin/processor/Processor.h"

#include "plugin/core/parameters/ChoiceParameter.h"
#include "plugin/core/parameters/ParameterIds.h"
#include "plugin/core/parameters/ParameterLayout.h"
#include "plugin/core/parameters/State.h"
#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/LocationExceptions.h"
#include "plugin/core/services/PreferenceHandler.h"
#include "plugin/core/services/Setting.h"
#include "plugin/data/ReverbDataLoading.h"
#include "plugin/processor/IProcessorBoundEditor.h"
#include "plugin/processor/StateBlob.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fenvox::reverb
{
namespace
{
    const float monoGain = std::pow (10.0f, -0.15f);

    /** The current "reverb" index; anything that is no index selects no entry. Read from the parameter
    itself: the tree's copy of it is brought up to date only by the tree's timer on the message
    thread, so right after a host's or a restore's change it may still hold the previous reverb. */
    std::uint64_t currentReverbIndex (const std::atomic<float>* value)
    {
        const float stored = value != nullptr ? value->load() : 0.0f;
        if (! (stored >= 0.0f) || stored >= 18446744073709551616.0f)
            return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t> (stored);
    }
} // namespace

ReverbBundleInfo loadReverbBundleInfo()
{
    std::string path;
    try
    {
        path = getReverbBundlePath();
    }
    catch (const core::ReverbBundleNotFoundException&)
    {
        ReverbBundleInfo fallback;
        fallback.sampleRates = { 0.0 };
        fallback.categories = { "" };
        fallback.entries = { { "Missing File Error!", 0 }, { "Missing File Error!", 0 } };
        fallback.status = 99;
        return fallback;
    }
    return readReverbBundleInfo (path);
}

Processor::Processor (std::unique_ptr<core::IFactory> root, EditorCreator creator)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      compositionRoot (std::move (root)),
      factory (*compositionRoot),
      editorCreator (std::move (creator)),
      propertySet (factory),
      bundleInfo (loadReverbBundleInfo()),
      reverbNames (getReverbNames (bundleInfo)),
      bundleComplete (areAllReverbFilesAvailable (bundleInfo, factory.createFileSystemLocation())),
      parameterSpecs (bundleComplete ? padReverbNames (reverbNames) : reverbNames),
      parameterTree (*this, nullptr, "PARAMETERS", createParameterLayout (parameterSpecs)),
      reverbValue (parameterTree.getRawParameterValue (parameterIds::reverb)),
      keptReverbChoice (parameterTree, parameterIds::reverb),
      setting (core::shareSettingInstance (factory)),
      preferenceHandler (PreferenceHandler::share()),
      engineManager (std::make_unique<core::EngineManager> (
          std::make_unique<State> (parameterTree, parameterSpecs), parameterSpecs, reverbNames, factory))
{
    gatekeeper = std::make_unique<core::ProcessGatekeeper> (
        &readyFlag, bundleInfo, std::make_unique<ChoiceParameter> (parameterTree, parameterIds::reverb), factory,
        &supportedValue);
    synchronizers.push_back (factory.createSettingSynchronizer (factory.createPinger (100), *setting));
    synchronizers.push_back (factory.createReloadSynchronizer (
        std::make_unique<ChoiceParameter> (parameterTree, parameterIds::reverb), *engineManager));
    auto preferences = factory.createPreferenceSynchronizer (propertySet, *preferenceHandler);
    preferenceSynchronizer = preferences.get();
    synchronizers.push_back (std::move (preferences));
}

Processor::~Processor()
{
    if (auto* editor = dynamic_cast<IProcessorBoundEditor*> (getActiveEditor()))
        editor->releaseProcessor();
    // The gatekeeper reads the supported value, which is declared after it; it goes first so that
    // no late ping or parameter change can reach a destroyed value.
    gatekeeper.reset();
    synchronizers.clear();
}

const juce::String Processor::getName() const
{
    return "Ostrane NELLO";
}

void Processor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    const auto rate = static_cast<float> (toDataSampleRate (sampleRate));
    supportCheck = std::make_unique<bool> (
        core::isProcessingSupported (rate, bundleInfo, static_cast<std::int64_t> (maximumBlockSize), bundleComplete));
    bool supported = *supportCheck;

    // A rate without data, or a block size below 1, gets no engine: one built for it would play
    // nothing and could be huge (its buffers follow the rate). The engine of an earlier prepare
    // is dropped, since it no longer fits the host.
    const bool rateHasData = core::isProcessingSupported (rate, bundleInfo, 1, true);
    if (bundleComplete && (! rateHasData || maximumBlockSize < 1))
        engineManager->release();
    else if (bundleComplete)
    {
        try
        {
            engineManager->prepare (sampleRate, maximumBlockSize, currentReverbIndex (reverbValue));
        }
        catch (...)
        {
            // An exception must not reach the host: the instance stays loaded, silent, and warns.
            supported = false;
        }
    }

    supportedValue.set (supported);
    gatekeeper->update();
    setLatencySamples (std::max (maximumBlockSize, 0));
}

void Processor::releaseResources()
{
    engineManager->release();
}

void Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Reverb tails and the filters' states decay into denormals, which are slow on x86.
    const juce::ScopedNoDenormals noDenormals;
    const int sampleCount = buffer.getNumSamples();
    if (getTotalNumInputChannels() == 1)
    {
        if (sampleCount > 0 && ! buffer.hasBeenCleared() && buffer.getNumChannels() > 1)
            buffer.copyFrom (1, 0, buffer, 0, 0, sampleCount);
        buffer.applyGain (monoGain);
    }

    float* const* channels = buffer.getArrayOfWritePointers();
    const auto channelCount = static_cast<std::uint64_t> (std::max (buffer.getNumChannels(), 0));
    const auto reverbIndex = currentReverbIndex (reverbValue);

    // A host rendering faster than real time gets the ready flag evaluated in every block and its
    // fades waiting for their engines, so the render sounds as real-time play would.
    const bool offline = isNonRealtime();
    engineManager->setWaitsForBuilds (offline);
    const bool ready = offline ? gatekeeper->updateFor (reverbIndex) : readyFlag.load();

    bool processed = false;
    if (ready && channelCount >= 2)
    {
        try
        {
            engineManager->process (channels, static_cast<std::uint64_t> (sampleCount), false);
            processed = true;
        }
        catch (...)
        {
            // No exception may reach the host's process call; the block goes out silent.
        }
    }
    // A "Reserved" choice is silent from the block it is chosen in, however it was reached (live,
    // restored or set before prepare), while the engine keeps its latency and its fades running.
    if (! processed || reverbIndex >= reverbNames.size())
        core::clearChannels (channels, channelCount, sampleCount);
}

void Processor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    float* const* channels = buffer.getArrayOfWritePointers();
    if (readyFlag.load() && buffer.getNumChannels() >= 2)
    {
        try
        {
            engineManager->process (channels, static_cast<std::uint64_t> (buffer.getNumSamples()), true);
        }
        catch (...)
        {
            // No exception may reach the host's process call; the block passes as it came.
        }
    }
}

double Processor::getTailLengthSeconds() const
{
    // Hosts stop silent tracks and cut region renders after this, so it is the current reverb's
    // real ring: its responses behind their onset delay, plus the pre-delay.
    const auto* preDelay = parameterTree.getRawParameterValue (parameterIds::preDelay);
    const float preDelayMs = preDelay != nullptr ? preDelay->load() : 0.0f;
    const double preDelaySeconds = std::isfinite (preDelayMs)
                                       ? std::clamp (static_cast<double> (preDelayMs), 0.0, 550.0) / 1000.0
                                       : 0.0;
    return engineManager->getTailLengthSeconds() + preDelaySeconds;
}

bool Processor::acceptsMidi() const
{
    return false;
}

bool Processor::producesMidi() const
{
    return false;
}

bool Processor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* Processor::createEditor()
{
    if (preferenceSynchronizer != nullptr)
        preferenceSynchronizer->reloadScaleFactor();
    if (editorCreator)
        return editorCreator (*this);
    return new juce::GenericAudioProcessorEditor (*this);
}

void Processor::flushPreferences()
{
    if (preferenceSynchronizer != nullptr)
        preferenceSynchronizer->flush();
}

bool Processor::hasEditor() const
{
    return true;
}

int Processor::getNumPrograms()
{
    return 1;
}

int Processor::getCurrentProgram()
{
    return 0;
}

void Processor::setCurrentProgram (int) {}

const juce::String Processor::getProgramName (int)
{
    return {};
}

void Processor::changeProgramName (int, const juce::String&) {}

void Processor::getStateInformation (juce::MemoryBlock& destination)
{
    auto state = parameterTree.copyState();
    keptReverbChoice.writeInto (state);
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destination);
}

void Processor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto restored = stateBlob::keepDefinedParameters (stateBlob::read (data, sizeInBytes), parameterTree);
    if (restored.isValid())
        keptReverbChoice.restore (restored, [&] { parameterTree.replaceState (restored); });
}

bool Processor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    if (input != juce::AudioChannelSet::mono() && input != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

std::shared_ptr<engine::IAnalyzer> Processor::getAnalyzer()
{
    if (! bundleComplete)
        return nullptr;
    return engineManager->getAnalyzer();
}

juce::AudioProcessorValueTreeState& Processor::getParameterTree()
{
    return parameterTree;
}

core::IBoolValue& Processor::getSupportedValue()
{
    return supportedValue;
}

const ReverbBundleInfo& Processor::getBundleInfo() const
{
    return bundleInfo;
}

core::IPersistentPropertySet& Processor::getPropertySet()
{
    return propertySet;
}

core::IFactory& Processor::getCompositionRoot()
{
    return factory;
}
} // namespace fenvox::reverb

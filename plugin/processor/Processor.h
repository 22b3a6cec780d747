#pragma once

#include "plugin/core/IFactory.h"
#include "plugin/core/IProcessor.h"
#include "plugin/core/parameters/IParameterSynchronizer.h"
#include "plugin/core/parameters/ParameterSpecSet.h"
#include "plugin/core/services/IPreferenceHandler.h"
#include "plugin/core/services/IPreferenceSynchronizer.h"
#include "plugin/core/services/ISetting.h"
#include "plugin/core/services/PersistentPropertySet.h"
#include "plugin/data/ReverbBundleInfo.h"
#include "plugin/processor/AtomicBoolValue.h"
#include "plugin/processor/EngineManager.h"
#include "plugin/processor/KeptReverbChoice.h"
#include "plugin/processor/ProcessGatekeeper.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fenvox::reverb
{
/** The reverb bundle of the machine data folder; a missing bundle gives a record with one rate
    0.0, one empty category, two "Missing File Error!" entries and status 99. */
ReverbBundleInfo loadReverbBundleInfo();

/** The plug-in's audio processor: stereo out, mono or stereo in, seven parameters, one block of
    latency. Blocks reach the engine manager only while the gatekeeper's ready flag is set;
    otherwise the normal path is silent and the bypassed path leaves the block alone.

    prepareToPlay never throws: when the engine cannot be built (a reverb file gone since the
    instance was made, say), the instance stays loaded and silent and the supported value is false,
    so the editor shows its warning. */
class Processor final : public juce::AudioProcessor, public core::IProcessor
{
public:
    /** Makes the editor for a processor; without one the processor shows JUCE's generic editor. */
    using EditorCreator = std::function<juce::AudioProcessorEditor*(Processor&)>;

    /** The processor makes every service through the composition root it is handed and owns it
        for its whole lifetime; the root lives above this library, so it is passed in. */
    explicit Processor (std::unique_ptr<core::IFactory> compositionRoot, EditorCreator editorCreator = {});
    ~Processor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    /** Opens the editor at the scale the preferences file holds now (another instance may have
        stored one since this instance was made). */
    juce::AudioProcessorEditor* createEditor() override;
    /** Writes a preference change still waiting for its delay; the editor calls it as it closes. */
    void flushPreferences();
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** The "VC2!" blob: magic, little-endian text length, the tree as one-line XML, a zero byte.
        A restored reverb that this instance's data cannot offer is saved as it was restored. */
    void getStateInformation (juce::MemoryBlock& destination) override;
    /** Ignores, silently, a blob of 8 bytes or less, another magic, a length of 0 or less, text that
        is no XML, declares a document type or nests deeply, and a root other than "PARAMETERS". A
        length beyond the data parses what is there. Takes only the seven parameters, each from its
        first "PARAM" element with a finite number as value; the others keep their values. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    std::shared_ptr<engine::IAnalyzer> getAnalyzer() override;

    juce::AudioProcessorValueTreeState& getParameterTree();
    /** The value the editor's warning overlay follows. */
    core::IBoolValue& getSupportedValue();
    const ReverbBundleInfo& getBundleInfo() const;
    core::IPersistentPropertySet& getPropertySet();
    /** The composition root, for the editor's objects. */
    core::IFactory& getCompositionRoot();

private:
    std::unique_ptr<core::IFactory> compositionRoot;
    core::IFactory& factory;
    EditorCreator editorCreator;
    core::PersistentPropertySet propertySet;
    ReverbBundleInfo bundleInfo;
    std::vector<std::string> reverbNames;
    bool bundleComplete = false;
    ParameterSpecSet parameterSpecs;
    juce::AudioProcessorValueTreeState parameterTree;
    // The "reverb" parameter's live value, looked up once: every block reads it.
    const std::atomic<float>* reverbValue = nullptr;
    KeptReverbChoice keptReverbChoice;
    // Shared with the module, so that its exit handlers cannot destroy them under an instance a
    // host never destroyed, while the plug-in's message thread still runs its timers, and so that
    // a preference write still waiting never outlives its file's handler.
    std::shared_ptr<core::ISetting> setting;
    std::shared_ptr<core::IPreferenceHandler> preferenceHandler;
    std::unique_ptr<core::EngineManager> engineManager;
    std::unique_ptr<bool> supportCheck;
    std::vector<std::unique_ptr<core::IParameterSynchronizer>> synchronizers;
    core::IPreferenceSynchronizer* preferenceSynchronizer = nullptr; // one of the synchronizers
    std::unique_ptr<core::ProcessGatekeeper> gatekeeper;
    std::atomic<bool> readyFlag { false };
    AtomicBoolValue supportedValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};
} // namespace fenvox::reverb

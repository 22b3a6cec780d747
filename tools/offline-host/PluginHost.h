#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace fenvox::offlinehost
{
/** One instance of a VST3 plug-in, loaded from its bundle through JUCE's VST3 hosting, driven the
    way a host drives it: bus layout, prepare, blocks, parameters, state.

    Parameters are addressed by the plug-in's own string ids ("dry_wet"); the VST3 module shows
    them to hosts under JUCE's numeric ids, which vst3ParameterId derives. Values are given as
    the parameter's own text ("25", "Cathedral") and converted by the plug-in. Every throwing
    operation throws HostError. Construct on the message thread. */
class PluginHost
{
public:
    explicit PluginHost (const juce::File& bundle);
    ~PluginHost();

    const juce::PluginDescription& getDescription() const noexcept { return description; }
    juce::AudioPluginInstance& getInstance() noexcept { return *instance; }

    /** Sets the main input to 1 or 2 channels (the output stays stereo) and prepares; returns once
        the plug-in's new latency has arrived (or after 5 s when it does not change). */
    void prepare (double sampleRate, int blockSize, int inputChannels);

    /** The parameter with that plug-in id, or nullptr. */
    juce::AudioProcessorParameter* findParameter (const juce::String& id) const;
    /** Throws for a value that is not finite ("nan", "inf", "1e999"). */
    void setParameterText (const juce::String& id, const juce::String& text);

    /** The reverb choices, without the "Reserved" padding. */
    juce::StringArray getReverbNames() const;
    void selectReverb (const juce::String& name);

    juce::MemoryBlock saveState();
    /** Throws HostError, leaving the plug-in as it was, when the state is not one that saveState
        of this plug-in gives (garbage, empty, other XML, cut short). */
    void restoreState (const juce::MemoryBlock& state);

    /** Runs this thread's message queue (the host's message thread) until done() holds or the
        time is up; returns done()'s last answer. */
    static bool dispatchMessagesUntil (const std::function<bool()>& done, int timeoutMs);

    /** One host block in place: a stereo buffer of at most the prepared block size. */
    void processBlock (juce::AudioBuffer<float>& block);

    /** Renders the input (1 or 2 channels) followed by tailSamples of silence, block by block, and
        returns the stereo output with the reported latency taken off its front. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int tailSamples);

    /** The bundle folder of a Linux VST3 module file (<bundle>/Contents/<architecture>/<name>.so). */
    static juce::File bundleOf (const juce::File& moduleFile);

    /** JUCE's VST3 id of a parameter string id: its 31-bit string hash, as decimal text. */
    static juce::String vst3ParameterId (const juce::String& id);

private:
    juce::AudioProcessorParameter& requireParameter (const juce::String& id) const;

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MidiBuffer midi;
    int preparedBlockSize = 0;
};
} // namespace fenvox::offlinehost

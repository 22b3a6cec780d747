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
    void setParameterText (const juce::String& id, const juce::String& text);

    /** The reverb choices, without the "Reserved" padding. */
    juce::StringArray getReverbNames() const;
    void selectReverb (const juce::String& name);

    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock& state);

    /** Runs this thread's message queue (the host's message thread) until done() holds or the
        time is up; returns done()'s last answer. */
    static bool dispatchMessagesUntil (const std::function<bool()>& done, int timeoutMs);

    /** For offline renders. A reverb chosen before prepare reaches the plug-in as a selection,
        which it answers on its first blocks with a fade-out, a rebuild on its worker and a fade-in;
        played faster than real time, that would silence the render's start. When the reverb has
        changed since the instance was loaded (or since the last settle), this plays a probe
        through until that fade-in has begun (at most 20 s), then prepares again, so that the
        render starts from a freshly built engine with nothing of the probe in it. Returns false
        when the fade-in did not come. */
    bool settleReverbSelection();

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
    void prepareInstance (double sampleRate, int blockSize);
    float reverbValue() const;
    void noteReverbChange (float valueBefore);

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MidiBuffer midi;
    int preparedBlockSize = 0;
    double preparedRate = 0.0;
    bool reverbChanged = false;
};
} // namespace fenvox::offlinehost

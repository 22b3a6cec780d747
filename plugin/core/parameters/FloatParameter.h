#pragma once

#include "plugin/core/parameters/IFloatParameter.h"
#include "plugin/core/values/ConcurrentListenerSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <string>

namespace fenvox::reverb
{
/** A float parameter of the tree as a value with change gestures. Values are snapped to the
    parameter's 0.01 steps and clamped to its range. A gesture still open when the view is
    destroyed is ended then. Throws std::invalid_argument ("no such parameter") at construction
    when the tree has no parameter of that id. */
class FloatParameter final : public core::IFloatParameter, public juce::AudioProcessorValueTreeState::Listener
{
public:
    using Listener = core::IFloatValue::Listener;

    FloatParameter (juce::AudioProcessorValueTreeState& tree, std::string id);
    ~FloatParameter() override;

    void set (float value) override;
    /** The live value, not the tree's stored copy. */
    float get() const override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;
    void beginGesture() override;
    void endGesture() override;
    bool isInGesture() const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    juce::AudioProcessorValueTreeState& tree;
    std::string id;
    juce::RangedAudioParameter& parameter;
    // The editor's presenters join and leave on the message thread while the host changes the
    // parameter, and so notifies them, on another, often inside its audio callback: the round
    // never waits, and a removal waits for the listener's call in progress.
    ConcurrentListenerSet<Listener> listeners;
    // Set on the message thread by a drag; read by listeners on whichever thread changes the value.
    std::atomic<bool> inGesture { false };
};
} // namespace fenvox::reverb

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

namespace fenvox::reverb
{
/** Keeps a restored choice that the parameter cannot hold, so that saving gives it back.

    Without its data the "reverb" parameter offers fewer choices and clamps a restored index to
    them; saving the clamped index would lose the user's reverb for good. The restored value is
    kept here instead and written into every saved state until the parameter is changed other than
    by a restore (a host's automation or the user's choice), or a later restore brings a value the
    parameter can hold. Its atomics make it safe for changes from any thread; it never allocates
    there. */
class KeptReverbChoice final : private juce::AudioProcessorValueTreeState::Listener
{
public:
    KeptReverbChoice (juce::AudioProcessorValueTreeState& tree, juce::String parameterId);
    ~KeptReverbChoice() override;

    KeptReverbChoice (const KeptReverbChoice&) = delete;
    KeptReverbChoice& operator= (const KeptReverbChoice&) = delete;

    /** Runs the replacement of the tree's state with restored, and keeps restored's value for the
        parameter when it lies beyond the parameter's last choice. */
    void restore (const juce::ValueTree& restored, const std::function<void()>& replaceState);

    /** Sets the parameter's value in a copy of the tree's state to the kept value, if any. */
    void writeInto (juce::ValueTree& state) const;

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    juce::AudioProcessorValueTreeState& tree;
    const juce::String id;
    std::atomic<bool> restoring { false };
    std::atomic<bool> kept { false };
    std::atomic<float> keptValue { 0.0f };
};
} // namespace fenvox::reverb

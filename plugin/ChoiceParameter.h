#pragma once

#include "plugin/IChoiceValue.h"
#include "plugin/JuceListeners.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <string>

namespace fenvox::reverb
{
/** A choice parameter of the tree as an index value. get() reads the tree's stored copy, which the
    framework updates after notifying, so during a change it still holds the previous index; it
    allocates and is not for the audio thread. Throws std::invalid_argument ("no such parameter")
    at construction when the tree has no parameter of that id. */
class ChoiceParameter final : public core::IChoiceValue<std::uint64_t>,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    using Listener = core::IChoiceValue<std::uint64_t>::Listener;

    ChoiceParameter (juce::AudioProcessorValueTreeState& tree, std::string id);
    ~ChoiceParameter() override;

    void set (std::uint64_t index) override;
    std::uint64_t get() const override;
    std::uint64_t getCount() const override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    juce::AudioProcessorValueTreeState& tree;
    std::string id;
    juce::RangedAudioParameter& parameter;
    JuceListeners<Listener> listeners;
};
} // namespace fenvox::reverb

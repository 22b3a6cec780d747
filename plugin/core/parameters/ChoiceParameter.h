#pragma once

#include "plugin/core/values/ConcurrentListenerSet.h"
#include "plugin/core/values/IChoiceValue.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace fenvox::reverb
{
/** A choice parameter of the tree as an index value. get() gives the tree's stored copy, which the
    framework updates after notifying, so during a change it still holds the previous index.

    The framework writes that copy on its message thread, which inside a plug-in need not be the
    host's thread that prepares or restores, so get() never reads the tree: it reads a mirror kept
    by the writes themselves, and does not allocate or lock. Its registration with the tree is not
    thread-safe, so it is made and ended while nothing writes the tree. Throws std::invalid_argument
    ("no such parameter") at construction when the tree has no parameter of that id. */
class ChoiceParameter final : public core::IChoiceValue<std::uint64_t>,
                              public juce::AudioProcessorValueTreeState::Listener,
                              private juce::ValueTree::Listener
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
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& redirected) override;
    void mirrorStoredValue();

    juce::AudioProcessorValueTreeState& tree;
    std::string id;
    juce::RangedAudioParameter& parameter;
    // The editor's presenters join and leave on the message thread while the host changes the
    // parameter, and so notifies them, on another, often inside its audio callback: the round
    // never waits, and a removal waits for the listener's call in progress.
    ConcurrentListenerSet<Listener> listeners;
    std::atomic<float> stored { 0.0f };
};
} // namespace fenvox::reverb

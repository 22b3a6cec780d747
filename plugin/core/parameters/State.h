#pragma once

#include "plugin/core/parameters/IParameterSpecSet.h"
#include "plugin/core/parameters/IState.h"
#include "plugin/core/values/ConcurrentListenerSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fenvox::reverb
{
/** The one framework listener of every spec's parameter; fans each change out to the listeners
    registered for its id, on the thread that made the change.

    Engine handlers register and unregister here from the worker, the prepare call, the audio
    thread and the message thread while other threads notify, so the per-id sets are
    ConcurrentListenerSets: a notification never waits and never allocates, and a listener is
    never called once its removeListener has returned. The ids' table is fixed at construction.
    Listeners for an id that is no spec's are kept aside and never called. */
class State final : public core::IState, public juce::AudioProcessorValueTreeState::Listener
{
public:
    using Listener = core::IState::Listener;

    State (juce::AudioProcessorValueTreeState& tree, const core::IParameterSpecSet& specs);
    ~State() override;

    void addListener (const std::string& id, Listener* listener) override;
    void removeListener (const std::string& id, Listener* listener) override;
    /** Throws std::out_of_range ("no such parameter") for an id that is no spec's. */
    float getValue (const std::string& id) const override;

    /** Throws std::out_of_range ("invalid unordered_map<K, T> key") for an id it does not serve. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    struct Entry
    {
        std::string id;
        juce::String frameworkId;
        std::atomic<float>* rawValue;
        ConcurrentListenerSet<Listener> listeners;
    };

    const Entry* find (const std::string& id) const;
    Entry* find (const std::string& id);

    juce::AudioProcessorValueTreeState& tree;
    const core::IParameterSpecSet& specs;
    std::vector<std::unique_ptr<Entry>> registry;

    std::mutex unservedLock;
    std::map<std::string, std::vector<Listener*>> unserved;
};
} // namespace fenvox::reverb

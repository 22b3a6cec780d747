/*
 * Routes the value tree's parameter changes to listeners kept per id. The constructor makes one
 * entry per spec and only then subscribes to the tree; after that the entries stay fixed, so
 * look-ups need no lock. Listeners for an id without a spec go to a separate list under a mutex,
 * which parameterChanged does not consult.
 */
#include "plugin/core/parameters/State.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fenvox::reverb
{
State::State (juce::AudioProcessorValueTreeState& tree_, const core::IParameterSpecSet& specs_)
    : tree (tree_), specs (specs_)
{
    specs.forEach ([this] (const core::ParameterSpec& spec) {
        auto entry = std::make_unique<Entry>();
        entry->id = std::string (spec.id);
        entry->frameworkId = juce::String (entry->id);
        // Looked up once, so that getValue only has to load an atomic. The tree gives null for an
        // id it does not have, and getValue checks for that.
        entry->rawValue = tree.getRawParameterValue (entry->frameworkId);
        registry.push_back (std::move (entry));
    });
    // The table is complete before the first change can arrive, so notifications never see it grow.
    for (const auto& entry : registry)
        tree.addParameterListener (entry->frameworkId, this);
}

State::~State()
{
    for (const auto& entry : registry)
        tree.removeParameterListener (entry->frameworkId, this);
}

const State::Entry* State::find (const std::string& id) const
{
    for (const auto& entry : registry)
        if (entry->id == id)
            return entry.get();
    return nullptr;
}

State::Entry* State::find (const std::string& id)
{
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<Entry*> (std::as_const (*this).find (id));
}

void State::addListener (const std::string& id, Listener* listener)
{
    if (auto* entry = find (id))
    {
        entry->listeners.add (listener);
        return;
    }
    const std::lock_guard<std::mutex> guard (unservedLock);
    // Creates the id's list even when the listener is null or already present, and then adds
    // nothing to it.
    auto& list = unserved[id];
    if (listener != nullptr && std::find (list.begin(), list.end(), listener) == list.end())
        list.push_back (listener);
}

void State::removeListener (const std::string& id, Listener* listener)
{
    if (auto* entry = find (id))
    {
        entry->listeners.remove (listener);
        return;
    }
    const std::lock_guard<std::mutex> guard (unservedLock);
    // Uses find rather than the index operator, so removing from an unknown id creates no empty
    // list.
    if (auto it = unserved.find (id); it != unserved.end())
        it->second.erase (std::remove (it->second.begin(), it->second.end(), listener), it->second.end());
}

float State::getValue (const std::string& id) const
{
    const auto* entry = find (id);
    // Two cases end here: an id without a spec, and a spec whose parameter the tree lacks.
    if (entry == nullptr || entry->rawValue == nullptr)
        throw std::out_of_range ("no such parameter");
    return entry->rawValue->load();
}

void State::parameterChanged (const juce::String& parameterID, float newValue)
{
    for (const auto& entry : registry)
    {
        if (entry->frameworkId == parameterID)
        {
            // Hosts deliver automation inside their process call, which no exception may reach.
            try
            {
                entry->listeners.call ([&] (Listener& l) { l.onParameterChanged (entry->id, newValue); });
            }
            catch (...)
            {
            }
            return;
        }
    }
    // The constructor subscribes only for ids in the registry, so the tree's own notifications
    // return above.
    throw std::out_of_range ("invalid unordered_map<K, T> key");
}
} // namespace fenvox::reverb

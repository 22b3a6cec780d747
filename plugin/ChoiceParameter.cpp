/*
 * Presents a tree parameter as an unsigned index, converting to the host's 0 to 1 scale when
 * writing and back from the parameter's own range when reading or notifying.
 */
#include "plugin/ChoiceParameter.h"

#include "plugin/TreeParameterLookup.h"

#include <algorithm>
#include <utility>

namespace fenvox::reverb
{
// The lookup reads id, which is ready by then because it is declared before parameter.
ChoiceParameter::ChoiceParameter (juce::AudioProcessorValueTreeState& tree_, std::string id_)
    : tree (tree_), id (std::move (id_)), parameter (getTreeParameter (tree, id))
{
    tree.addParameterListener (id, this);
}

ChoiceParameter::~ChoiceParameter()
{
    tree.removeParameterListener (id, this);
}

void ChoiceParameter::set (std::uint64_t index)
{
    const auto& range = parameter.getNormalisableRange();
    // Snapping first limits the index to the range: with 0 to 4, index 9 becomes 4 and is sent as
    // 1.0.
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (static_cast<float> (index))));
}

std::uint64_t ChoiceParameter::get() const
{
    const auto stored = static_cast<float> (tree.getParameterAsValue (id).getValue());
    return static_cast<std::uint64_t> (std::max (stored, 0.0f));
}

std::uint64_t ChoiceParameter::getCount() const
{
    // Counts from 0 with the end included, so an end of 4 gives 5 choices.
    return static_cast<std::uint64_t> (std::max (parameter.getNormalisableRange().end, 0.0f)) + 1;
}

void ChoiceParameter::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ChoiceParameter::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void ChoiceParameter::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != juce::StringRef (id.c_str()))
        return;
    // Negative values are raised to 0 first, as converting them to an unsigned type is undefined.
    const auto index = static_cast<std::uint64_t> (std::max (newValue, 0.0f));
    listeners.call ([index] (Listener& l) { l.onValueChanged (index); });
}
} // namespace fenvox::reverb

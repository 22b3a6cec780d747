#include "plugin/core/parameters/ChoiceParameter.h"

#include "plugin/core/parameters/TreeParameterLookup.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace fenvox::reverb
{
namespace
{
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");

    // A NaN or negative value selects the first choice; one beyond the index range (an infinity
    // included) selects none. The plain cast of such values is undefined.
    std::uint64_t toIndex (float value)
    {
        if (! (value > 0.0f))
            return 0;
        if (value >= 18446744073709551616.0f)
            return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t> (value);
    }
} // namespace

ChoiceParameter::ChoiceParameter (juce::AudioProcessorValueTreeState& tree_, std::string id_)
    : tree (tree_), id (std::move (id_)), parameter (getTreeParameter (tree, id))
{
    mirrorStoredValue();
    tree.state.addListener (this);
    tree.addParameterListener (id, this);
}

ChoiceParameter::~ChoiceParameter()
{
    tree.removeParameterListener (id, this);
    tree.state.removeListener (this);
}

// The tree's writers (its timer, copyState and replaceState) call these on their own thread
// under the tree's lock, right after the write, so the read here races with nothing.
void ChoiceParameter::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == valueProperty)
        mirrorStoredValue();
}

void ChoiceParameter::valueTreeRedirected (juce::ValueTree&)
{
    mirrorStoredValue();
}

void ChoiceParameter::mirrorStoredValue()
{
    const auto child = tree.state.getChildWithProperty (idProperty, juce::var (id.c_str()));
    const double wide = child.getProperty (valueProperty, 0);
    constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());
    stored.store (static_cast<float> (std::clamp (wide, -largest, largest)));
}

void ChoiceParameter::set (std::uint64_t index)
{
    const auto& range = parameter.getNormalisableRange();
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (static_cast<float> (index))));
}

std::uint64_t ChoiceParameter::get() const
{
    return toIndex (stored.load());
}

std::uint64_t ChoiceParameter::getCount() const
{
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
    const auto index = toIndex (newValue);
    listeners.callNewestFirst ([index] (Listener& l) { l.onValueChanged (index); });
}
} // namespace fenvox::reverb

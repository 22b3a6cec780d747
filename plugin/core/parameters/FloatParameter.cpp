/*
 * Connects one tree parameter to its listeners in both directions. Values and gestures go out
 * through the framework parameter, which works in 0 to 1, and changes come back through
 * parameterChanged as plain values. The tree calls back into this object, so it stays registered
 * from the end of construction until destruction.
 */
#include "plugin/core/parameters/FloatParameter.h"

#include "plugin/core/parameters/TreeParameterLookup.h"

#include <utility>

namespace fenvox::reverb
{
// The look-up reads the id member, so id must stay declared before parameter.
FloatParameter::FloatParameter (juce::AudioProcessorValueTreeState& tree_, std::string id_)
    : tree (tree_), id (std::move (id_)), parameter (getTreeParameter (tree, id))
{
    tree.addParameterListener (id, this);
}

FloatParameter::~FloatParameter()
{
    // A view closed in the middle of a drag gets no mouse-up; the host must not be left waiting
    // for the end of the gesture it began.
    if (inGesture.load())
        endGesture();
    tree.removeParameterListener (id, this);
}

void FloatParameter::set (float value)
{
    const auto& range = parameter.getNormalisableRange();
    // On a linear range of -96 to 12, 20 is limited to 12 and sent as 1.0, while -42 is sent as
    // 0.5.
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
}

float FloatParameter::get() const
{
    const auto& range = parameter.getNormalisableRange();
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getValue())));
}

void FloatParameter::addListener (Listener* listener)
{
    listeners.add (listener);
}

void FloatParameter::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void FloatParameter::beginGesture()
{
    parameter.beginChangeGesture();
    inGesture = true;
}

void FloatParameter::endGesture()
{
    // The flag drops only after this call, so whatever the call notifies still sees the gesture as
    // open.
    parameter.endChangeGesture();
    inGesture = false;
}

bool FloatParameter::isInGesture() const
{
    return inGesture.load();
}

void FloatParameter::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != juce::StringRef (id.c_str()))
        return;
    listeners.callNewestFirst ([newValue] (Listener& l) { l.onValueChanged (newValue); });
}
} // namespace fenvox::reverb

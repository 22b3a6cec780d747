#include "plugin/core/parameters/FiniteFloatParameter.h"

#include <cmath>

namespace fenvox::reverb
{
FiniteFloatParameter::FiniteFloatParameter (const juce::ParameterID& id,
                                            const juce::String& parameterName,
                                            juce::NormalisableRange<float> valueRange,
                                            float defaultValue,
                                            const juce::AudioParameterFloatAttributes& attributes)
    : juce::AudioParameterFloat (id, parameterName, valueRange, defaultValue, attributes), lastFinite (get())
{
}

void FiniteFloatParameter::valueChanged (float newValue)
{
    if (std::isfinite (newValue))
    {
        lastFinite.store (newValue);
        return;
    }
    // The framework's setValue is reached through the base: it stores the value and calls this
    // again with it, finite this time. Callers that notify afterwards read the restored value.
    static_cast<juce::AudioProcessorParameter&> (*this).setValue (convertTo0to1 (lastFinite.load()));
}
} // namespace fenvox::reverb

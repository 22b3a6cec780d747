#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace fenvox::reverb
{
/** A choice parameter that keeps its choice when it is handed a NaN. The framework's choice
    rounds a NaN to the first choice (and a host or a broken state would switch the reverb that
    way); here a NaN snaps to the current choice instead. An infinity still clamps to the first or
    the last choice, as any value beyond the range does. */
class FiniteChoiceParameter final : public juce::AudioParameterChoice
{
public:
    FiniteChoiceParameter (const juce::ParameterID& id,
                           const juce::String& parameterName,
                           const juce::StringArray& choiceNames,
                           int defaultItemIndex,
                           const juce::AudioParameterChoiceAttributes& attributes);

    const juce::NormalisableRange<float>& getNormalisableRange() const override;

private:
    juce::NormalisableRange<float> finiteRange;
};
} // namespace fenvox::reverb

/*
 * Gives a choice parameter its own value range, built in the constructor and handed out by
 * getNormalisableRange, whose snapping step turns a NaN into the index held at that moment.
 */
#include "plugin/core/parameters/FiniteChoiceParameter.h"

#include <cmath>

namespace fenvox::reverb
{
FiniteChoiceParameter::FiniteChoiceParameter (const juce::ParameterID& id,
                                              const juce::String& parameterName,
                                              const juce::StringArray& choiceNames,
                                              int defaultItemIndex,
                                              const juce::AudioParameterChoiceAttributes& attributes)
    : juce::AudioParameterChoice (id, parameterName, choiceNames, defaultItemIndex, attributes),
      // The framework's own choice range, but for the NaN in the snapping that every conversion of
      // the parameter ends in.
      finiteRange (
          0.0f,
          static_cast<float> (choiceNames.size() - 1),
          [] (float, float end, float v) { return juce::jlimit (0.0f, end, v * end); },
          [] (float, float end, float v) { return juce::jlimit (0.0f, 1.0f, v / end); },
          [this] (float start, float end, float v) {
              // jlimit lets a NaN through, so the test has to come before the rounding. With three
              // choices the range is 0 to 2: 1.6 gives 2, 7 gives 2, and a NaN while choice 1 is
              // held gives 1.
              return std::isnan (v) ? static_cast<float> (getIndex())
                                    : static_cast<float> (juce::roundToInt (juce::jlimit (start, end, v)));
          })
{
    // The range constructor that takes functions leaves the interval at 0, while choices move in
    // whole steps.
    finiteRange.interval = 1.0f;
}

const juce::NormalisableRange<float>& FiniteChoiceParameter::getNormalisableRange() const
{
    return finiteRange;
}
} // namespace fenvox::reverb

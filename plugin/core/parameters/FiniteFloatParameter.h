#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace fenvox::reverb
{
/** A float parameter that never holds a value that is not finite. The framework turns a NaN
    from a host or a restore into a NaN value (an infinity it clamps to the range's end); such a
    value is refused here and the last finite value, at first the default, is taken back at once.
    Listeners and the engine therefore never see it, and a saved state never holds it. */
class FiniteFloatParameter final : public juce::AudioParameterFloat
{
public:
    FiniteFloatParameter (const juce::ParameterID& id,
                          const juce::String& parameterName,
                          juce::NormalisableRange<float> valueRange,
                          float defaultValue,
                          const juce::AudioParameterFloatAttributes& attributes);

protected:
    void valueChanged (float newValue) override;

private:
    std::atomic<float> lastFinite;
};
} // namespace fenvox::reverb

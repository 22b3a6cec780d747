#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::fenUI
{
/** A vertical level meter: a thin centre track, a faint back bar, a front bar with a rounded
    bottom in the accent gradient, and a 4 px indicator line for the peak. */
class Meter : public juce::Component
{
public:
    explicit Meter (const juce::String& name);

    /** Throws std::invalid_argument "Min values must be smaller than Max value" unless
        min < max, changing nothing. Otherwise clamps the stored levels into the new range
        (the indicator only from above) without repainting. */
    void setRange (float min, float max);

    /** Each clamps into the range and repaints; the indicator only from above. */
    void setLevel (float value);
    void setBackLevel (float value);
    void setIndicatorLevel (float value);
    void setIndicatorColour (juce::Colour colour);

    float getMinimum() const noexcept { return minimum; }
    float getMaximum() const noexcept { return maximum; }
    float getLevel() const noexcept { return level; }
    float getBackLevel() const noexcept { return backLevel; }
    float getIndicatorLevel() const noexcept { return indicatorLevel; }
    juce::Colour getIndicatorColour() const noexcept { return indicatorColour; }
    juce::Rectangle<float> getBarArea() const noexcept { return barArea; }

    /** The two pieces of a bar filled to proportion within area: the straight body, and the box
        of the ellipse whose lower half rounds its bottom end. */
    static juce::Rectangle<float> barBody (juce::Rectangle<float> area, float proportion);
    static juce::Rectangle<float> barEndBox (juce::Rectangle<float> area, float proportion);

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void paintBar (juce::Graphics& g, float proportion, float alpha) const;

    float minimum = 0.0f;
    float maximum = 1.0f;
    float level = 0.0f;
    float backLevel = 0.0f;
    float indicatorLevel = 0.0f;
    juce::Colour indicatorColour;
    juce::Rectangle<float> barArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meter)
};
} // namespace fenvox::fenUI

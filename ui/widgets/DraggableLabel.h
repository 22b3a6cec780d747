#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

namespace fenvox::fenUI
{
/** The numeric text box of the sliders and the value field. It takes no mouse clicks, so presses
    and drags on the text reach the slider under it; its editor opens with the plain number, all
    of it selected, and the slider reads what is typed (Slider::getValueFromText). */
class DraggableLabel : public juce::Label
{
public:
    DraggableLabel (float fontBodyHeight, std::size_t decimalCount, juce::Slider& slider);

    void setDecimalCount (std::size_t decimalCount);
    void setNumberOfDigits (std::size_t numberOfDigits);
    void enableKiloUnits();
    void disableKiloUnits();

    /** Runs each time the editor opens: fills it with the value, all of it selected. */
    void prepareEditor();

private:
    std::size_t decimalCount;
    std::size_t numberOfDigits = 3;
    bool kiloUnits = false;
    juce::Slider* slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableLabel)
};
} // namespace fenvox::fenUI

#pragma once

#include "ui/UiPalette.h"

#include <juce_graphics/juce_graphics.h>

namespace fenvox::fenUI::internal
{
/** The six colours of the power button and the outlined text toggle: by toggle state, then
    pressed, else under the pointer, else normal. */
struct ToggleColourScheme
{
    juce::Colour onNormal = uiPalette::highlightCyan;
    juce::Colour onHover { 0xFF8CFFFE };
    juce::Colour onPressed { 0xFF00CCCB };
    juce::Colour offNormal = uiPalette::disabledGrey;
    juce::Colour offHover { 0xFF686E77 };
    juce::Colour offPressed { 0xFF35383D };

    juce::Colour pick (bool on, bool highlighted, bool down) const
    {
        if (on)
            return down ? onPressed : (highlighted ? onHover : onNormal);
        return down ? offPressed : (highlighted ? offHover : offNormal);
    }
};
} // namespace fenvox::fenUI::internal

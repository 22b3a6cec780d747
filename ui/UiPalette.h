#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fenvox::fenUI::uiPalette
{
/** The fixed colours of the widget library (32-bit ARGB). Widgets refer to them by name. */
inline const juce::Colour darkBackground { 0xFF101011 };
inline const juce::Colour trackGrey { 0xFF4B4B4B };
inline const juce::Colour accentTeal { 0xFF00DAD1 };
inline const juce::Colour accentGradientStart { 0xFF057EB7 };
inline const juce::Colour accentGradientEnd { 0xFF0BBDB5 };
inline const juce::Colour lightGrey { 0xFFD8D8D8 };
inline const juce::Colour highlightCyan { 0xFF00FFFE };
inline const juce::Colour handleGrey { 0xFFD6D6D6 };
inline const juce::Colour disabledGrey { 0xFF42464C };
inline const juce::Colour clipRed { 0xFFF51804 };
} // namespace fenvox::fenUI::uiPalette

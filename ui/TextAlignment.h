#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string>

namespace fenvox::fenUI
{
/** A justification and the name a layout document stores for it under "textAlignment". Widgets
    use only the justification. */
struct TextAlignment
{
    juce::Justification justification;
    std::string name;
};

/** The three alignments a layout document may name, in this order:
    {33, "Left"} (centredLeft), {36, "Center"} (centred), {34, "Right"} (centredRight). */
extern const std::array<TextAlignment, 3> justificationNames;

/** A copy of the row named exactly name. Throws std::out_of_range "Unknown alignment" for any
    other name. */
TextAlignment textAlignmentForName (const std::string& name);

/** The name of the row with exactly this justification. Throws std::out_of_range
    "Unknown alignment" for any other value. */
const std::string& nameForJustification (juce::Justification justification);
} // namespace fenvox::fenUI

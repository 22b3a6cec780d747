/*
 * Translates between layout document names and JUCE justifications by scanning one three-row table
 * in both directions, so reading and writing cannot disagree about a pair.
 */
#include "ui/TextAlignment.h"

#include <stdexcept>

namespace fenvox::fenUI
{
const std::array<TextAlignment, 3> justificationNames { {
    { juce::Justification::centredLeft, "Left" },
    { juce::Justification::centred, "Center" },
    { juce::Justification::centredRight, "Right" },
} };

TextAlignment textAlignmentForName (const std::string& name)
{
    for (const auto& row : justificationNames)
        if (row.name == name)
            return row;
    throw std::out_of_range ("Unknown alignment");
}

// The reference points into the constant table, so it outlives the call.
const std::string& nameForJustification (juce::Justification justification)
{
    for (const auto& row : justificationNames)
        if (row.justification == justification)
            return row.name;
    throw std::out_of_range ("Unknown alignment");
}
} // namespace fenvox::fenUI

#pragma once

#include "plugin/data/ReverbBundleInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::reverb
{
/** Fills the reverb menu: one sub-menu per category, in bundle order, holding that category's
    entries sorted by name (byte by byte, unsigned; a prefix first; equal names in bundle order).
    Entry i has item id i + 1 wherever it is listed. An entry whose category has no name is not
    listed. The box shows "Reserved" with nothing selected and "-" without choices. */
void fillReverbMenu (juce::ComboBox& comboBox, const ReverbBundleInfo& bundle);

/** Fills the UI-size menu with the scale steps as whole percentages, "50%" ... "200%", ids 1 ... 7. */
void fillUiScaleMenu (juce::ComboBox& comboBox);
} // namespace fenvox::reverb

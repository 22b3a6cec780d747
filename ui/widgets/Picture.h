#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI
{
/** A vector picture parsed from embedded SVG text. The embedded pictures always parse; should one
    not, the result is an empty picture, so that its owner never holds a null drawable. */
std::unique_ptr<juce::Drawable> makePicture (const char* svgData, int svgSize);
} // namespace fenvox::fenUI

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI
{
/** A vector picture parsed from embedded SVG text. The embedded pictures always parse; should one
    not, the result is an empty picture, so that its owner never holds a null drawable. */
std::unique_ptr<juce::Drawable> makePicture (const char* svgData, int svgSize);

/** A component that owns one embedded picture and draws it stretched to its bounds. */
class PictureComponent : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

protected:
    PictureComponent (const char* svgData, int svgSize);

private:
    std::unique_ptr<juce::Drawable> picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureComponent)
};
} // namespace fenvox::fenUI

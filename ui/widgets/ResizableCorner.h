#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI
{
/** The framework's resize corner with a drawn grip in place of the framework's own drawing. */
class ResizableCorner : public juce::ResizableCornerComponent
{
public:
    ResizableCorner (juce::Component* target, juce::ComponentBoundsConstrainer* boundsConstrainer);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::Drawable> picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResizableCorner)
};
} // namespace fenvox::fenUI

#pragma once

#include "editor/views/IScaleComponent.h"
#include "ui/widgets/ResizableCorner.h"

namespace fenvox::reverb
{
/** The editor's resize corner: a square of 10 px times the UI scale in its parent's bottom-right
    corner, dragging the editor through the given constrainer. */
class ScaledResizableCorner final : public fenUI::ResizableCorner, public core::IScaleComponent
{
public:
    ScaledResizableCorner (juce::Component& editor, juce::ComponentBoundsConstrainer* constrainer);

    void setScale (float scale) override;
    void resized() override;

private:
    float scale = 1.0f;
};
} // namespace fenvox::reverb

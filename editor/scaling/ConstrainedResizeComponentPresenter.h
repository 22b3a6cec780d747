#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IConstrainedResizeComponent.h"
#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/IFloatValue.h"

namespace fenvox::reverb::core
{
/** Keeps the window at the canvas size times the editor scale, with the canvas's aspect ratio and
    limits of 0.5 ... 2 times the canvas; every size change of the window within those limits,
    whoever makes it, sets the stored scale to the new width over the canvas width. A size outside
    the limits (a host's resize that skipped the constrainer) is not stored: the window is put back
    at the size of the editor scale.

    While the panel flag is false the panel height is taken off the canvas height. */
class ConstrainedResizeComponentPresenter final : public IPresenter,
                                                  public IConstrainedResizeComponent::Listener,
                                                  public IBoolValue::Listener,
                                                  public IFloatValue::Listener
{
public:
    using Size = IConstrainedResizeComponent::Size;

    /** Registers only; the first size is applied by the first set of the editor scale. */
    ConstrainedResizeComponentPresenter (IConstrainedResizeComponent& window,
                                         IFloatValue& storedScale,
                                         IFloatValue& editorScale,
                                         IBoolValue& panelVisible,
                                         Size canvasSize,
                                         int panelHeight);
    ~ConstrainedResizeComponentPresenter() override;

private:
    void onResized (int width, int height) override;
    void onValueChanged (bool panelIsVisible) override;
    void onValueChanged (float) override;

    void applySize (Size size, float scale);

    IConstrainedResizeComponent& window;
    IFloatValue& storedScale;
    IFloatValue& editorScale;
    IBoolValue& panelVisible;
    Size canvasSize;
    int panelHeight;
};
} // namespace fenvox::reverb::core

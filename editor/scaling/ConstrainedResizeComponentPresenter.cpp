#include "editor/scaling/ConstrainedResizeComponentPresenter.h"

#include "editor/scaling/ScaleSteps.h"

#include <algorithm>

namespace fenvox::reverb::core
{
ConstrainedResizeComponentPresenter::ConstrainedResizeComponentPresenter (IConstrainedResizeComponent& window_,
                                                                          IFloatValue& storedScale_,
                                                                          IFloatValue& editorScale_,
                                                                          IBoolValue& panelVisible_,
                                                                          Size canvasSize_,
                                                                          int panelHeight_)
    : window (window_),
      storedScale (storedScale_),
      editorScale (editorScale_),
      panelVisible (panelVisible_),
      canvasSize (canvasSize_),
      panelHeight (panelHeight_)
{
    editorScale.addListener (this);
    window.addListener (this);
    panelVisible.addListener (this);
}

ConstrainedResizeComponentPresenter::~ConstrainedResizeComponentPresenter()
{
    panelVisible.removeListener (this);
    window.removeListener (this);
    editorScale.removeListener (this);
}

// Only a size within the limits is someone's choice. A host may hand the editor any size at all
// without asking the constrainer first (0 x 0, negative, 10 x 912): such a size is not stored, and
// the window goes back to the size of the editor scale.
void ConstrainedResizeComponentPresenter::onResized (int width, int height)
{
    const auto canvas = canvasWithPanel (canvasSize, panelVisible.get(), panelHeight);
    const auto [minimumWidth, minimumHeight] = scaleSize (canvas, smallestScale);
    const auto [maximumWidth, maximumHeight] = scaleSize (canvas, largestScale);
    if (width < minimumWidth || width > maximumWidth || height < minimumHeight || height > maximumHeight)
    {
        applySize (canvas, editorScale.get());
        return;
    }

    const auto scale = static_cast<float> (width) / static_cast<float> (canvasSize.first);
    storedScale.set (std::clamp (scale, smallestScale, largestScale));
}

void ConstrainedResizeComponentPresenter::onValueChanged (bool panelIsVisible)
{
    applySize (canvasWithPanel (canvasSize, panelIsVisible, panelHeight), editorScale.get());
}

// As ScalePresenter does, the current editor scale, since a newer set may have overtaken this round.
void ConstrainedResizeComponentPresenter::onValueChanged (float)
{
    applySize (canvasWithPanel (canvasSize, panelVisible.get(), panelHeight), editorScale.get());
}

void ConstrainedResizeComponentPresenter::applySize (Size size, float scale)
{
    // A zero height (a panel as high as the canvas) leaves the ratio free rather than infinite.
    const auto ratio = size.second > 0 ? static_cast<float> (size.first) / static_cast<float> (size.second) : 0.0f;
    // Ratio and limits go in before the resize, so the window already has the constraints that
    // match its new size. An 800 x 600 canvas with a hidden panel of 100 at scale 1.5 gives ratio
    // 1.6, limits 400 x 250 to 1600 x 1000 and size 1200 x 750.
    window.setFixedAspectRatio (ratio);
    window.setSizeLimits (scaleSize (size, smallestScale), scaleSize (size, largestScale));
    window.resize (scaleSize (size, scale));
}
} // namespace fenvox::reverb::core

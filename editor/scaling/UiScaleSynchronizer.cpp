#include "editor/scaling/UiScaleSynchronizer.h"

#include "editor/scaling/ScaleSteps.h"

namespace fenvox::reverb::core
{
UiScaleSynchronizer::UiScaleSynchronizer (IScreenSizeChangeNotifier& notifier_,
                                          IFloatValue& storedScale_,
                                          IFloatValue& editorScale_,
                                          IBoolValue& panelVisible_,
                                          Size canvasSize_,
                                          int panelHeight_)
    : notifier (notifier_),
      storedScale (storedScale_),
      editorScale (editorScale_),
      panelVisible (panelVisible_),
      canvasSize (canvasSize_),
      panelHeight (panelHeight_)
{
    notifier.addListener (this);
    storedScale.addListener (this);
    synchronize();
}

UiScaleSynchronizer::~UiScaleSynchronizer()
{
    storedScale.removeListener (this);
    notifier.removeListener (this);
}

void UiScaleSynchronizer::synchronize()
{
    const auto canvas = canvasWithPanel (canvasSize, panelVisible.get(), panelHeight);
    const auto [screenWidth, screenHeight] = notifier.getScreenSize();
    // A stored scale outside the steps (from a damaged preferences file) is checked as the nearest
    // end step: a scale of 0 would otherwise shrink the window to nothing and stay there.
    const auto scale = clampScale (storedScale.get());
    const auto [width, height] = scaleSize (canvas, scale);
    editorScale.set (width < screenWidth && height < screenHeight ? scale : nextLowerScaleStep (scale));
}

// The check reads the notifier's size itself.
void UiScaleSynchronizer::onScreenSizeChanged (int, int)
{
    synchronize();
}

void UiScaleSynchronizer::onValueChanged (float)
{
    synchronize();
}
} // namespace fenvox::reverb::core

#pragma once

#include "editor/presenters/ISynchronizer.h"
#include "editor/views/IScreenSizeChangeNotifier.h"
#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/IFloatValue.h"

namespace fenvox::reverb::core
{
/** The fit check: the editor scale is the stored scale while the scaled canvas fits strictly
    inside the usable display area, and otherwise the next lower scale step. It runs when made,
    when the display's usable size changes and on every set of the stored scale; a scale too large
    for the display so walks down one step per round (the window's resize lowers the stored scale
    too) until it fits or reaches the smallest step.

    While the panel flag is false the panel height is taken off the canvas height. */
class UiScaleSynchronizer final : public ISynchronizer,
                                  public IScreenSizeChangeNotifier::Listener,
                                  public IFloatValue::Listener
{
public:
    using Size = IScreenSizeChangeNotifier::Size;

    UiScaleSynchronizer (IScreenSizeChangeNotifier& notifier,
                         IFloatValue& storedScale,
                         IFloatValue& editorScale,
                         IBoolValue& panelVisible,
                         Size canvasSize,
                         int panelHeight);
    ~UiScaleSynchronizer() override;

    void synchronize();

private:
    void onScreenSizeChanged (int width, int height) override;
    void onValueChanged (float storedValue) override;

    IScreenSizeChangeNotifier& notifier;
    IFloatValue& storedScale;
    IFloatValue& editorScale;
    IBoolValue& panelVisible;
    Size canvasSize;
    int panelHeight;
};
} // namespace fenvox::reverb::core

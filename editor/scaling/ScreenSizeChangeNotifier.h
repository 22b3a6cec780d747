#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IScreenSizeChangeNotifier.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::reverb
{
/** Watches the usable area (logical pixels) of the display that shows the editor, every 50 ms, and
    tells its listeners when its width or height changes; a move alone is ignored. Without a display
    it keeps the area it had, which starts as 0 x 0. Message thread only. */
class ScreenSizeChangeNotifier final : private juce::Timer,
                                       public core::IScreenSizeChangeNotifier,
                                       public core::IPresenter
{
public:
    static constexpr int pollIntervalMs = 50;

    explicit ScreenSizeChangeNotifier (juce::Component& editor);
    ~ScreenSizeChangeNotifier() override;

    Size getScreenSize() const override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

    /** Reads the area now, as the timer does. */
    void check();

private:
    void timerCallback() override;
    juce::Rectangle<int> readUsableArea() const;

    juce::Component& editor;
    juce::Rectangle<int> usableArea;
    JuceListeners<Listener> listeners;
};
} // namespace fenvox::reverb

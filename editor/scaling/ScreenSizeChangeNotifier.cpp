/*
 * Polls the display's usable area on a timer and keeps the last reading. getScreenSize answers
 * from that reading without asking the desktop, so it can lag behind the display by about one
 * poll.
 */
#include "editor/scaling/ScreenSizeChangeNotifier.h"

namespace fenvox::reverb
{
ScreenSizeChangeNotifier::ScreenSizeChangeNotifier (juce::Component& editor_) : editor (editor_)
{
    usableArea = readUsableArea();
    startTimer (pollIntervalMs);
}

ScreenSizeChangeNotifier::~ScreenSizeChangeNotifier()
{
    stopTimer();
}

ScreenSizeChangeNotifier::Size ScreenSizeChangeNotifier::getScreenSize() const
{
    return { usableArea.getWidth(), usableArea.getHeight() };
}

void ScreenSizeChangeNotifier::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ScreenSizeChangeNotifier::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void ScreenSizeChangeNotifier::check()
{
    const auto area = readUsableArea();
    if (area.getWidth() == usableArea.getWidth() && area.getHeight() == usableArea.getHeight())
        return;
    // Stored before the listeners are called, so one that calls getScreenSize during its
    // notification gets the new size.
    usableArea = area;
    listeners.call ([&area] (Listener& l) { l.onScreenSizeChanged (area.getWidth(), area.getHeight()); });
}

void ScreenSizeChangeNotifier::timerCallback()
{
    check();
}

juce::Rectangle<int> ScreenSizeChangeNotifier::readUsableArea() const
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (editor.getScreenBounds()))
        return display->userArea;
    // Returning the last reading makes check find no difference, so listeners hear nothing while
    // no display is found.
    return usableArea;
}
} // namespace fenvox::reverb

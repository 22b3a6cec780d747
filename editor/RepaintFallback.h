#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::reverb
{
/** Keeps a component's window repainting where the display reports no vertical blanks. JUCE's
    Windows window turns the repaints it has queued into paints only on a vertical blank of its
    display, and where the system cannot wait for one (Wine's DXGI) none ever comes, so the window
    keeps its first paint. While no vertical blank has arrived for a while, this performs the
    window's queued repaints itself, at about a display's rate. On Linux, where JUCE's window
    repaints by a timer of its own, it does nothing. */
class RepaintFallback final
{
public:
    /** The component must outlive this. */
    explicit RepaintFallback (juce::Component& component);
    ~RepaintFallback();

    RepaintFallback (const RepaintFallback&) = delete;
    RepaintFallback& operator= (const RepaintFallback&) = delete;

private:
    class Watch;
    std::unique_ptr<Watch> watch;
};
} // namespace fenvox::reverb

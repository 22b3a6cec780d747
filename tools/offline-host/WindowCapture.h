#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fenvox::offlinehost
{
/** The pixels of a top-level window as the window system shows them, children included: read back
    from the X server (XGetImage) on Linux. Runs the message queue until the window is shown, at
    most timeoutMs; throws HostError when it is not shown in time or cannot be read. */
juce::Image captureWindow (void* nativeHandle, int timeoutMs);
} // namespace fenvox::offlinehost

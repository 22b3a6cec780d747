#pragma once

#include "tools/offline-host/PluginHost.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace fenvox::offlinehost
{
/** A screenshot of a plug-in's editor in a window of its own, as the window system shows it, with
    the meters and read-outs showing a signal that runs while the editor is open. */
namespace EditorScreenshot
{
    /** The editor's page at 100 %, and the sizes its UI-size menu offers, in percent. */
    inline constexpr int pageWidth = 640;
    inline constexpr int pageHeight = 456;
    inline constexpr std::array<int, 7> scalePercents { 50, 75, 100, 125, 150, 175, 200 };

    /** The window size at a scale: the page times percent / 100, rounded half away from zero. */
    juce::Rectangle<int> windowSizeAt (int percent);

    /** Plays the first second of signal (stereo, at the prepared rate) through the prepared host,
        opens the editor, resizes its window to the scale's size as a host does, plays on in real
        time for 0.6 s while the editor draws, and reads the window back. The window is put back
        to the size it opened at before it closes, also after a failure, so the editor's stored
        size stays as it was.
        Throws HostError when there is no editor, the window does not show in time or settles at
        another size than the scale's (a display too small for it). */
    juce::Image take (PluginHost& host, const juce::AudioBuffer<float>& signal, double rate, int percent);
} // namespace EditorScreenshot
} // namespace fenvox::offlinehost

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace fenvox::offlinehost
{
/** A plug-in's editor in a top-level window of its own, as a host shows it: the editor that
    JUCE's VST3 hosting makes (createEditorIfNeeded), which embeds the plug-in's view, put on the
    desktop. Closing it (the destructor) deletes that editor, which detaches the view. Message
    thread only; throws HostError when the plug-in has no editor. */
class EditorWindow
{
public:
    explicit EditorWindow (juce::AudioPluginInstance& instance);
    ~EditorWindow();

    /** The window's size now. */
    juce::Rectangle<int> getBounds() const;

    /** Resizes the window as a host does when its user drags the window's edge: the hosting asks
        the view which size it accepts (checkSizeConstraint) and tells it the new one (onSize); a
        view that then asks for another size (resizeView) gets it. Returns the size the window has
        settled on: unchanged for 100 ms, or the last one after 3 s. */
    juce::Rectangle<int> requestSize (int width, int height);

    /** Resizes as requestSize does, without waiting: a host's user dragging the edge sends one
        size after another. */
    void resizeNow (int width, int height);

    /** Tells the view the host's content scale (its display scaling): the hosting passes it on
        through IPlugViewContentScaleSupport::setContentScaleFactor and fits the window to the size
        the view then reports. Returns the settled size, as requestSize does. */
    juce::Rectangle<int> setContentScale (float factor);

    /** Runs the message queue until the window's size has stayed the same for 100 ms (or 3 s). */
    juce::Rectangle<int> waitForSettledSize();

    /** The window's native handle: an X window id on Linux, an HWND on Windows. */
    void* getNativeHandle() const;

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace fenvox::offlinehost

#include "tools/offline-host/EditorWindow.h"

#include "tools/offline-host/HostError.h"
#include "tools/offline-host/PluginHost.h"

namespace fenvox::offlinehost
{
namespace
{
    constexpr int stillMs = 100;
    constexpr int settleTimeoutMs = 3000;
} // namespace

EditorWindow::EditorWindow (juce::AudioPluginInstance& instance)
{
    if (! instance.hasEditor())
        throw HostError (instance.getName().toStdString() + " has no editor");
    editor.reset (instance.createEditorIfNeeded());
    if (editor == nullptr)
        throw HostError (instance.getName().toStdString() + " made no editor");

    // The hosting attaches the plug-in's view when its editor becomes visible with a window
    // beneath it, so the window comes first.
    editor->setVisible (false);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    if (editor->getPeer() == nullptr)
        throw HostError ("cannot open a window for the editor (is there an X display?)");
    editor->setTopLeftPosition (40, 40);
    editor->setVisible (true);
    waitForSettledSize();
}

EditorWindow::~EditorWindow()
{
    // The hosting's editor hands the plug-in's view back to the root window before its window
    // goes; taking the window away first would destroy the view's window with it.
    editor.reset();
    // The view's detaching posts work of its own; let it run while the instance still exists.
    PluginHost::dispatchMessagesUntil ([] { return false; }, 20);
}

juce::Rectangle<int> EditorWindow::getBounds() const
{
    return editor->getLocalBounds();
}

juce::Rectangle<int> EditorWindow::requestSize (int width, int height)
{
    resizeNow (width, height);
    return waitForSettledSize();
}

void EditorWindow::resizeNow (int width, int height)
{
    editor->setSize (width, height);
}

juce::Rectangle<int> EditorWindow::setContentScale (float factor)
{
    editor->setScaleFactor (factor);
    return waitForSettledSize();
}

juce::Rectangle<int> EditorWindow::waitForSettledSize()
{
    auto last = getBounds();
    auto stillSince = juce::Time::getMillisecondCounter();
    PluginHost::dispatchMessagesUntil (
        [&] {
            const auto now = juce::Time::getMillisecondCounter();
            if (getBounds() != last)
            {
                last = getBounds();
                stillSince = now;
            }
            return now - stillSince >= (juce::uint32) stillMs;
        },
        settleTimeoutMs);
    return getBounds();
}

void* EditorWindow::getNativeHandle() const
{
    auto* peer = editor->getPeer();
    return peer != nullptr ? peer->getNativeHandle() : nullptr;
}
} // namespace fenvox::offlinehost

#include "editor/Editor.h"

#include "editor/scaling/ScaleSteps.h"
#include "editor/views/MessageThreadCheck.h"
#include "plugin/processor/Processor.h"
#include "ui/ComponentFactory.h"

#include <NelloResources.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace fenvox::reverb
{
namespace
{
    std::unique_ptr<fenUI::core::IComponentManager> readMainLayout()
    {
        // The explicit length avoids relying on a terminator in the embedded data.
        return fenUI::ComponentFactory().createComponentManager (
            std::string (resources::Design_xml, static_cast<std::size_t> (resources::Design_xmlSize)));
    }
} // namespace

Editor::Editor (Processor& owner,
                core::IPersistentPropertySet& propertySet,
                const ReverbBundleInfo& bundleInfo,
                core::IBoolValue& supported)
    : juce::AudioProcessorEditor (owner),
      editorScaleStorage (core::clampScale (propertySet.getScaleFactor().get())),
      componentList (readMainLayout()),
      mainComponent (owner, bundleInfo, *componentList, supported, propertySet.getScaleFactor(), editorScale),
      screenSizeNotifier (*this)
{
    NELLO_ASSERT_MESSAGE_THREAD();
    auto corner = std::make_unique<ScaledResizableCorner> (*this, getConstrainer());
    auto& cornerView = *corner;
    resizableCorner = std::move (corner);
    addAndMakeVisible (cornerView);
    cornerView.setAlwaysOnTop (true);
    setResizable (true, true); // the corner is in place, so the framework adds none

    addAndMakeVisible (mainComponent);

    const auto& canvas = componentList->getCanvas();
    const Size canvasSize { canvas.width, canvas.height };
    auto& panelVisible = propertySet.getIsEqPanelVisible();
    auto& storedScale = propertySet.getScaleFactor();
    auto& root = owner.getCompositionRoot();
    presenters.push_back (root.createScalePresenter (mainComponent, editorScale));
    presenters.push_back (root.createScalePresenter (cornerView, editorScale));
    presenters.push_back (
        root.createConstrainedResizeComponentPresenter (*this, storedScale, editorScale, panelVisible, canvasSize, 0));
    synchronizers.push_back (
        root.createUiScaleSynchronizer (screenSizeNotifier, storedScale, editorScale, panelVisible, canvasSize, 0));
}

Editor::~Editor()
{
    NELLO_ASSERT_MESSAGE_THREAD();
    cancelPendingUpdate();
    // Listeners leave before what they listen to: synchronizers, presenters, then the notifier.
    synchronizers.clear();
    presenters.clear();
    // A size chosen just before the window closed is on disk as it closes (a processor that went
    // first wrote it as it went).
    if (! processorReleased)
        static_cast<Processor&> (processor).flushPreferences();
}

void Editor::releaseProcessor()
{
    processorReleased = true;
    cancelPendingUpdate();
    synchronizers.clear();
    presenters.clear();
    mainComponent.releaseProcessor();
}

void Editor::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    resizeListeners.call ([width, height] (Listener& l) { l.onResized (width, height); });
}

void Editor::setScaleFactor (float newScale)
{
    if (std::isfinite (newScale) && newScale >= minimumHostScale && newScale <= maximumHostScale)
        juce::AudioProcessorEditor::setScaleFactor (newScale);
}

void Editor::setFixedAspectRatio (float widthOverHeight)
{
    // JUCE reads 0 as no fixed ratio, so zero, negative and NaN values lift the constraint.
    getConstrainer()->setFixedAspectRatio (widthOverHeight > 0.0f ? widthOverHeight : 0.0);
}

void Editor::setSizeLimits (Size minimum, Size maximum)
{
    const auto minimumWidth = std::max (0, minimum.first);
    const auto minimumHeight = std::max (0, minimum.second);
    // Raises a maximum that lies below the minimum: a minimum width of 400 with a maximum of 200
    // gives 400 for both.
    getConstrainer()->setSizeLimits (minimumWidth, minimumHeight, std::max (minimumWidth, maximum.first),
                                     std::max (minimumHeight, maximum.second));
}

void Editor::resize (Size size)
{
    setBounds (0, 0, size.first, size.second);
    // A size that answers a resize made by the window around the editor (a host's onSize) is
    // ignored by that window while it is still laying the editor out; telling it again once the
    // chain has settled makes the host's window follow the editor.
    if (getParentComponent() != nullptr)
        triggerAsyncUpdate();
}

void Editor::handleAsyncUpdate()
{
    // The editor may have lost its parent since the update was queued.
    if (auto* parent = getParentComponent())
    {
        // Compares sizes in the parent's coordinates, so the editor's own transform is included;
        // the position is dropped, and an equal size sends nothing.
        const auto area = parent->getLocalArea (this, getLocalBounds()).getSmallestIntegerContainer();
        if (area.withZeroOrigin() != parent->getLocalBounds())
            parent->childBoundsChanged (this);
    }
}

void Editor::addListener (Listener* listener)
{
    if (! resizeListeners.contains (listener))
        resizeListeners.add (listener);
}

void Editor::removeListener (Listener* listener)
{
    resizeListeners.remove (listener);
}
} // namespace fenvox::reverb

#pragma once

#include "editor/RepaintFallback.h"
#include "editor/main/MainComponent.h"
#include "editor/presenters/IPresenter.h"
#include "editor/presenters/ISynchronizer.h"
#include "editor/scaling/ScaledResizableCorner.h"
#include "editor/scaling/ScreenSizeChangeNotifier.h"
#include "editor/views/IConstrainedResizeComponent.h"
#include "plugin/core/services/IPersistentPropertySet.h"
#include "plugin/core/values/FloatValue.h"
#include "plugin/core/values/JuceListeners.h"
#include "plugin/data/ReverbBundleInfo.h"
#include "plugin/processor/IProcessorBoundEditor.h"
#include "ui/IComponentManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace fenvox::reverb
{
class Processor;

/** The plug-in's window: the main page from the main layout, zoomed by the editor scale, with the
    scaled resize corner in front. The editor scale follows the stored scale unless the scaled
    window would not fit on the display; every resize writes the stored scale back. */
class Editor final : public juce::AudioProcessorEditor,
                     public core::IConstrainedResizeComponent,
                     public IProcessorBoundEditor,
                     private juce::AsyncUpdater
{
public:
    Editor (Processor& processor,
            core::IPersistentPropertySet& propertySet,
            const ReverbBundleInfo& bundleInfo,
            core::IBoolValue& supported);
    ~Editor() override;

    void resized() override;
    /** The host's content scale (its display scaling). A factor that is not finite or lies outside
        minimumHostScale ... maximumHostScale is refused and the current one kept: the framework
        hands it over unchecked, and it would give the window no size or an absurd one. */
    void setScaleFactor (float newScale) override;

    static constexpr float minimumHostScale = 0.25f;
    static constexpr float maximumHostScale = 8.0f;

    void setFixedAspectRatio (float widthOverHeight) override;
    void setSizeLimits (Size minimum, Size maximum) override;
    void resize (Size size) override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

    /** Drops every presenter and synchronizer, its own and the main page's: the page stays as it
        is and follows nothing any more, and the editor touches its processor no more, not even
        as it closes. */
    void releaseProcessor() override;

    MainComponent& getMainComponent() { return mainComponent; }
    core::IFloatValue& getEditorScale() { return editorScale; }

private:
    void handleAsyncUpdate() override;

    bool processorReleased = false;
    float editorScaleStorage;
    FloatValue editorScale { &editorScaleStorage };
    std::unique_ptr<fenUI::core::IComponentManager> componentList;
    MainComponent mainComponent;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    JuceListeners<Listener> resizeListeners;
    ScreenSizeChangeNotifier screenSizeNotifier;
    RepaintFallback repaintFallback { *this };
};
} // namespace fenvox::reverb

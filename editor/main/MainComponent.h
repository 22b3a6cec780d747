#pragma once

#include "editor/overlay/WarningOverlayComponent.h"
#include "editor/presenters/IPresenter.h"
#include "editor/presenters/ISynchronizer.h"
#include "editor/views/IScaleComponent.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/core/values/IFloatValue.h"
#include "plugin/core/values/Pinger.h"
#include "plugin/data/ReverbBundleInfo.h"
#include "ui/IComponentReader.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace fenvox::fenUI
{
class TrianglePad;
}

namespace fenvox::reverb
{
class Processor;

/** The triangle pad's two presenters, one per parameter, over the tree's "early_late" (x) and
    "dry_wet" (y), added to presenters. */
void addTrianglePadPresenters (std::vector<std::unique_ptr<core::IPresenter>>& presenters,
                               core::IFactory& root,
                               fenUI::TrianglePad& pad,
                               juce::AudioProcessorValueTreeState& tree);

/** The editor's whole page, built from the main layout: one widget per entry, found by the entry's
    name, bound to the processor's parameters, its meters and reverb time, the scale values and the
    warning overlay. Zoomed as a whole by setScale; its own bounds stay the canvas size. */
class MainComponent final : public juce::Component, public core::IScaleComponent
{
public:
    MainComponent (Processor& processor,
                   const ReverbBundleInfo& bundleInfo,
                   fenUI::core::IComponentReader& componentList,
                   core::IBoolValue& supported,
                   core::IFloatValue& storedScale,
                   core::IFloatValue& editorScale);
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void setScale (float scale) override;

    /** Drops the presenters, synchronizers and parameter attachments, everything that refers to
        the processor; the widgets stay as they are. */
    void releaseProcessor();

    static constexpr int levelPollIntervalMs = 33;

private:
    template <typename Widget>
    Widget& child (const char* name);

    bool versionLabelShown = false;
    bool overlaySuppressedFlag = false;
    bool overlayVisibleFlag = false;
    BoolValue versionLabelVisible { &versionLabelShown };
    BoolValue overlaySuppressed { &overlaySuppressedFlag };
    BoolValue overlayVisible { &overlayVisibleFlag };
    core::IFloatValue& storedScale;
    std::vector<std::unique_ptr<juce::Component>> components;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    juce::Colour canvasColour;
    Pinger levelTimer { levelPollIntervalMs };
    std::unique_ptr<WarningOverlayComponent> warningOverlay;
};
} // namespace fenvox::reverb

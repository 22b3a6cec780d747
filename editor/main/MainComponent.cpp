/*
 * Builds the page's widgets from the layout entries, then looks them up by component ID to bind
 * them to parameters, level readers and flags. The bindings live in the presenters, synchronizers
 * and slider attachments, which refer to widgets owned by the page, so they must go before the
 * widgets do. Flags held by the page link bindings to each other: holding the logo sets the one
 * that shows the version label, and the synchronizer sets the one that shows the overlay. Within
 * the constructor, lookups come before reparenting and the overlay comes after the toolbar.
 */
#include "editor/main/MainComponent.h"

#include "editor/main/LevelSources.h"
#include "editor/main/MenuFilling.h"
#include "editor/views/Clickable.h"
#include "editor/views/DropDownMenu.h"
#include "editor/views/Label.h"
#include "editor/views/Meter.h"
#include "editor/views/MouseOverHandler.h"
#include "editor/views/Showable.h"
#include "editor/views/TrianglePad.h"
#include "editor/views/UiScaleDropDownMenu.h"
#include "plugin/core/IFactory.h"
#include "plugin/core/parameters/ChoiceParameter.h"
#include "plugin/core/parameters/FloatParameter.h"
#include "plugin/core/parameters/ParameterIds.h"
#include "plugin/processor/Processor.h"
#include "ui/ComponentFactory.h"
#include "ui/widgets/Meter.h"
#include "ui/widgets/TrianglePad.h"

#include <ProductVersion.h>

#include <stdexcept>
#include <string>

namespace fenvox::reverb
{
namespace
{
    /** Moves a child of the page into the toolbar, keeping its place on the page. */
    void reparentIntoBar (juce::Component& toolbar, juce::Component& child)
    {
        // Read before the move, while the bounds are still relative to the page. Only y is
        // converted: a child at y 510 over a bar at y 500 lands at 10. Keeping x unchanged holds
        // its place for a bar that starts at x 0.
        const auto bounds = child.getBounds();
        toolbar.addAndMakeVisible (child);
        child.setBounds (bounds.withY (bounds.getY() - toolbar.getY()));
    }

    bool hostNeedsPointerWarpOff()
    {
        const juce::PluginHostType host;
        return (host.isLogic() || host.isGarageBand()) && juce::SystemStats::getCpuModel().contains ("Apple");
    }
} // namespace

void addTrianglePadPresenters (std::vector<std::unique_ptr<core::IPresenter>>& presenters,
                               core::IFactory& root,
                               fenUI::TrianglePad& pad,
                               juce::AudioProcessorValueTreeState& tree)
{
    // x is early/late, y is dry/wet.
    auto earlyLateView = std::make_unique<TrianglePad> (pad);
    // Taken before the first view is moved into its presenter, since that move leaves
    // earlyLateView null.
    auto dryWetView = earlyLateView->makeSecondView();
    presenters.push_back (root.createTrianglePadEarlyLatePresenter (
        std::move (earlyLateView), std::make_unique<FloatParameter> (tree, parameterIds::earlyLate),
        std::make_unique<FloatParameter> (tree, parameterIds::dryWet)));
    // The parameters swap places: each presenter gets the one it stands for first and the other
    // axis second, through wrappers of its own.
    presenters.push_back (root.createTrianglePadDryWetPresenter (
        std::move (dryWetView), std::make_unique<FloatParameter> (tree, parameterIds::dryWet),
        std::make_unique<FloatParameter> (tree, parameterIds::earlyLate)));
}

template <typename Widget>
Widget& MainComponent::child (const char* name)
{
    // A missing name and a widget of another type both give null here and end in the throw. The
    // search covers direct children, so a widget already moved into the toolbar is no longer
    // found.
    if (auto* widget = dynamic_cast<Widget*> (findChildWithID (name)))
        return *widget;
    throw std::logic_error (std::string ("main layout: no component ") + name + " of the expected type");
}

MainComponent::MainComponent (Processor& processor,
                              const ReverbBundleInfo& bundleInfo,
                              fenUI::core::IComponentReader& componentList,
                              core::IBoolValue& supported,
                              core::IFloatValue& storedScale_,
                              core::IFloatValue& editorScale)
    : storedScale (storedScale_)
{
    auto& tree = processor.getParameterTree();
    auto& root = processor.getCompositionRoot();

    const auto& canvas = componentList.getCanvas();
    canvasColour = juce::Colour::fromString (juce::String (canvas.color));
    setBounds (0, 0, canvas.width, canvas.height);

    fenUI::ComponentFactory factory;
    for (const auto& info : componentList.getComponents())
    {
        auto widget = factory.createComponent (info);
        // Set before adding, because addChildComponent leaves visibility alone; entries hidden in
        // the layout stay hidden. Later entries lie in front of earlier ones.
        widget->setVisible (info.isVisible);
        widget->setComponentID (info.name);
        addChildComponent (*widget);
        // JUCE parents do not own their children, so this vector keeps the widgets alive.
        components.push_back (std::move (widget));
    }

    auto& pad = child<fenUI::TrianglePad> ("trianglePad");
    addTrianglePadPresenters (presenters, root, pad, tree);

    // Each caption shows only while the mouse is over its value field.
    for (const auto* names : { "earlyLate", "dryWet" })
    {
        // For "earlyLate" this finds "earlyLateLabel" and "earlyLateValueField".
        const std::string base (names);
        presenters.push_back (root.createMouseOverPresenter (
            makeShowable (child<juce::Label> ((base + "Label").c_str())),
            std::make_unique<MouseOverHandler> (child<juce::Slider> ((base + "ValueField").c_str()))));
    }

    auto& reverbMenu = child<juce::ComboBox> ("dropDownMenu");
    fillReverbMenu (reverbMenu, bundleInfo);
    presenters.push_back (root.createDropDownMenuPresenter (
        std::make_unique<DropDownMenu> (reverbMenu, child<juce::Button> ("leftArrowButton"),
                                        child<juce::Button> ("rightArrowButton")),
        std::make_unique<ChoiceParameter> (tree, parameterIds::reverb)));

    core::IProcessor& analyzerAccess = processor;
    const std::pair<const char*, engine::Level (*) (core::IProcessor&)> meters[] = {
        { "leftInputMeter", readLeftInputLevel },
        { "rightInputMeter", readRightInputLevel },
        { "leftOutputMeter", readLeftOutputLevel },
        { "rightOutputMeter", readRightOutputLevel },
    };
    // The lambda outlives this constructor: the reference it captures leads to the processor
    // itself, and the reader's function pointer is copied out of the local table. All meters and
    // the reverb time share one timer, at 33 ms or about 30 polls a second.
    for (const auto& [name, source] : meters)
        presenters.push_back (
            root.createMeterPresenter (makeMeter (child<fenUI::Meter> (name)), levelTimer,
                                       [&analyzerAccess, source = source] { return source (analyzerAccess); }));

    presenters.push_back (root.createRt60Presenter (std::make_unique<Label> (child<juce::Label> ("rt60Label")),
                                                    levelTimer, analyzerAccess));

    const std::pair<const char*, const char*> fields[] = {
        { "inputLevelValueField", parameterIds::inputLevel }, { "earlyLateValueField", parameterIds::earlyLate },
        { "dryWetValueField", parameterIds::dryWet },         { "outputLevelValueField", parameterIds::outputLevel },
        { "preDelayValueField", parameterIds::preDelay },     { "decayValueField", parameterIds::decay },
    };
    // The early/late and dry/wet fields drive the same parameters as the triangle pad, so a change
    // in either place reaches the other through the tree.
    for (const auto& [name, id] : fields)
        sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            tree, id, child<juce::Slider> (name)));

    auto& versionLabel = child<juce::Label> ("versionNumberLabel");
    versionLabel.setText (productVersion, juce::dontSendNotification);
    presenters.push_back (root.createComponentVisibilityPresenter (makeShowable (versionLabel), versionLabelVisible));
    presenters.push_back (
        root.createMouseHoldPresenter (makeClickable (child<juce::Component> ("ostraneLogo")), versionLabelVisible));

    auto& toolbar = child<juce::Component> ("bottomToolbar");
    reparentIntoBar (toolbar, child<juce::Component> ("fennickPictureLogo"));
    reparentIntoBar (toolbar, child<juce::Component> ("fennickTextLogo"));
    // Raised without taking keyboard focus, and before the overlay is added, so that the overlay
    // still ends up in front of the bar.
    toolbar.toFront (false);
    auto& uiSizeMenu = child<juce::ComboBox> ("uiSizeDropDownMenu");
    reparentIntoBar (toolbar, uiSizeMenu);

    warningOverlay = makeWarningOverlay (root, overlayVisible);
    addChildComponent (*warningOverlay);
    // Made after the overlay because it sets overlayVisible at once, while the overlay's presenter
    // reacts to changes alone. In the opposite order, a page opened with processing unsupported
    // would not show the warning.
    synchronizers.push_back (
        root.createWarningOverlayVisibilitySynchronizer (overlayVisible, supported, overlaySuppressed));

    uiSizeMenu.setVisible (true);
    fillUiScaleMenu (uiSizeMenu);
    presenters.push_back (
        root.createUiScaleDropDownMenuPresenter (makeUiScaleDropDownMenu (uiSizeMenu), storedScale, editorScale));

    if (hostNeedsPointerWarpOff())
        pad.disablePointerWarp();
}

MainComponent::~MainComponent()
{
    // Every listener leaves what it listens to while that still exists.
    releaseProcessor();
    warningOverlay.reset();
}

// May be called more than once: the destructor calls it again, and clearing empty vectors does
// nothing. Synchronizers go first, so they no longer write flags while the presenters are leaving.
void MainComponent::releaseProcessor()
{
    synchronizers.clear();
    presenters.clear();
    sliderAttachments.clear();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (canvasColour);
}

void MainComponent::setScale (float scale)
{
    // An open popup was laid out for the old scale, so it is closed before the zoom changes.
    // Unlike child(), this lookup tolerates a missing menu.
    if (auto* menu = dynamic_cast<juce::ComboBox*> (findChildWithID ("dropDownMenu"));
        menu != nullptr && menu->isPopupActive())
        menu->hidePopup();
    // Replaces the previous transform rather than multiplying it: 2 followed by 1.5 gives 1.5, and
    // a canvas 800 wide then covers 1200 in the parent while getWidth() stays 800.
    setTransform (juce::AffineTransform::scale (scale));
}
} // namespace fenvox::reverb

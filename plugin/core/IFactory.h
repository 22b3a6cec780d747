#pragma once

#include "plugin/core/values/EQTab.h"
#include "plugin/core/values/UsageDataShareDecision.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace fenvox::reverb::engine
{
class IEngine;
// A bare declaration is enough for LevelSource to name it as a result, but code that creates or
// calls a LevelSource needs the full struct.
struct Level;
} // namespace fenvox::reverb::engine

namespace fenvox::reverb::core
{
// References and smart pointers to IChoiceValue<T> do not need the template's body, so its header
// is left to the files that call it.
template <typename T>
class IChoiceValue;

class IBoolValue;
class IButton;
class ICache;
class IClickable;
class IConstrainedResizeComponent;
class IDelayedAction;
class IDropDownMenu;
class IEnableable;
class IEngineManager;
class IFileSystemLocation;
class IFloatParameter;
class IFloatValue;
class ILabel;
class IMeter;
class IMouseOverHandler;
class IMovable;
class IParameter;
class IParameterSpecSet;
class IParameterSynchronizer;
class IParameterUpdater;
class IPersistentPropertySet;
class IPinger;
class IPreferenceHandler;
class IPreferenceSynchronizer;
class IPresenter;
// Distinct from engine::IProcessor despite the shared name; inside this namespace the plain name
// means this one.
class IProcessor;
class IRamp;
class IScaleComponent;
class IScreenSizeChangeNotifier;
class ISetting;
class ISettingFile;
class IShowable;
class IState;
class IStringValue;
class ISynchronizer;
class ITextEditor;
class IToggleButton;
class ITrianglePad;
class IUrl;
// A concrete class and not an interface. The shared pointer remembers how to destroy it from the
// time it was made, so a file may release its reference with this declaration alone.
class EngineHandler;

/** The composition root: the one place that names the concrete classes of the plug-in's services,
    values, timers, synchronizers, presenters and engines; the processor and the editor make every
    one of those through it. What they make themselves is their own parts (the processor's engine
    manager, gatekeeper and parameter state) and the adapters that a presenter is handed (the
    editor's views over its widgets and the parameter views over the tree).

    Every creator returns a new object owned by the caller, typed by its interface; only engine
    handlers are shared. Arguments passed as std::unique_ptr are moved into the new object;
    references stay owned by the caller and must outlive what is made from them. A constructor
    that throws passes its exception to the caller unchanged. */
class IFactory
{
public:
    using LevelSource = std::function<engine::Level()>;
    using Size = std::pair<int, int>;

    // Lets an owner destroy a concrete factory through a pointer to this interface.
    virtual ~IFactory() = default;

    virtual std::unique_ptr<IPresenter> createDisclosureTrianglePresenter (std::unique_ptr<IToggleButton> button,
                                                                           IBoolValue& value) = 0;
    virtual std::unique_ptr<IPresenter> createScalePresenter (IScaleComponent& component, IFloatValue& scale) = 0;
    virtual std::unique_ptr<IPresenter>
    createConstrainedResizeComponentPresenter (IConstrainedResizeComponent& component,
                                               IFloatValue& storedScale,
                                               IFloatValue& editorScale,
                                               IBoolValue& eqPanelVisible,
                                               Size canvasSize,
                                               int panelHeight) = 0;
    virtual std::unique_ptr<ISynchronizer> createUiScaleSynchronizer (IScreenSizeChangeNotifier& notifier,
                                                                      IFloatValue& storedScale,
                                                                      IFloatValue& editorScale,
                                                                      IBoolValue& eqPanelVisible,
                                                                      Size canvasSize,
                                                                      int panelHeight) = 0;
    virtual std::unique_ptr<IPresenter> createFilterLabelPresenter (std::unique_ptr<IButton> button,
                                                                    IBoolValue& value) = 0;
    virtual std::unique_ptr<IPresenter> createMouseOverPresenter (std::unique_ptr<IShowable> showable,
                                                                  std::unique_ptr<IMouseOverHandler> handler) = 0;
    virtual std::unique_ptr<IPresenter>
    createMeterPresenter (std::unique_ptr<IMeter> meter, IPinger& pinger, LevelSource levelSource) = 0;
    virtual std::unique_ptr<IPresenter>
    createRt60Presenter (std::unique_ptr<ILabel> label, IPinger& pinger, IProcessor& processor) = 0;
    virtual std::unique_ptr<IPresenter> createComponentVisibilityPresenter (std::unique_ptr<IShowable> showable,
                                                                            IBoolValue& value) = 0;
    virtual std::unique_ptr<IPresenter> createMouseHoldPresenter (std::unique_ptr<IClickable> clickable,
                                                                  IBoolValue& value) = 0;
    virtual std::unique_ptr<IPresenter> createVisibilityButtonPresenter (std::unique_ptr<IButton> button,
                                                                         IBoolValue& value) = 0;
    virtual std::unique_ptr<IPresenter> createUrlButtonPresenter (std::unique_ptr<IButton> button, IUrl& url) = 0;
    virtual std::unique_ptr<IPresenter> createComponentEnablementPresenter (std::unique_ptr<IEnableable> view,
                                                                            IBoolValue& value) = 0;
    virtual std::unique_ptr<IPresenter> createTextEditorPresenter (std::unique_ptr<ITextEditor> editor,
                                                                   IStringValue& target) = 0;
    virtual std::unique_ptr<IPresenter>
    createComponentPositionTogglePresenter (std::unique_ptr<IMovable> view, IBoolValue& value, int offset) = 0;
    virtual std::unique_ptr<IPresenter> createEQTabPresenter (std::unique_ptr<IShowable> content,
                                                              std::unique_ptr<IToggleButton> button,
                                                              IChoiceValue<EQTab>& selectedTab,
                                                              EQTab tab) = 0;
    virtual std::unique_ptr<IPresenter>
    createTrianglePadEarlyLatePresenter (std::unique_ptr<ITrianglePad> pad,
                                         std::unique_ptr<IFloatParameter> earlyLate,
                                         std::unique_ptr<IFloatParameter> dryWet) = 0;
    virtual std::unique_ptr<IPresenter>
    createTrianglePadDryWetPresenter (std::unique_ptr<ITrianglePad> pad,
                                      std::unique_ptr<IFloatParameter> dryWet,
                                      std::unique_ptr<IFloatParameter> earlyLate) = 0;
    virtual std::unique_ptr<IParameterSynchronizer> createSettingSynchronizer (std::unique_ptr<IPinger> pinger,
                                                                               ISetting& setting) = 0;
    virtual std::unique_ptr<IParameterSynchronizer>
    createReloadSynchronizer (std::unique_ptr<IChoiceValue<std::uint64_t>> reverbChoice,
                              IEngineManager& engineManager) = 0;
    virtual std::unique_ptr<engine::IEngine>
    createEngine (double sampleRate, std::uint64_t blockSize, const std::string& dataFilePath) = 0;
    virtual std::unique_ptr<IParameter> createParameter (IState& state, std::string id) = 0;
    virtual std::unique_ptr<IParameterSynchronizer> createParameterSynchronizer (std::unique_ptr<IParameter> parameter,
                                                                                 std::uint64_t idHash,
                                                                                 IParameterUpdater& updater) = 0;
    /** The pinger is running when it is returned. */
    virtual std::unique_ptr<IPinger> createPinger (int periodMs) = 0;
    /** The action is not started; start() runs it once after the delay. */
    virtual std::unique_ptr<IDelayedAction> createDelayedAction (std::function<void()> action, int delayMs) = 0;
    virtual std::unique_ptr<IRamp> createRamp (std::uint64_t lengthInSamples, std::uint64_t blockSize) = 0;
    /** The handler and its reference count share one allocation; the handler is given this factory. */
    virtual std::shared_ptr<EngineHandler> createEngineHandler (double sampleRate,
                                                                std::uint64_t blockSize,
                                                                IState& state,
                                                                const IParameterSpecSet& specs,
                                                                const std::string& dataFilePath) = 0;
    /** An empty mailbox. */
    virtual std::unique_ptr<ICache> createCache() = 0;
    virtual std::unique_ptr<IFileSystemLocation> createFileSystemLocation() = 0;
    virtual std::unique_ptr<IPresenter>
    createDropDownMenuPresenter (std::unique_ptr<IDropDownMenu> menu,
                                 std::unique_ptr<IChoiceValue<std::uint64_t>> choice) = 0;
    virtual std::unique_ptr<IPresenter> createUiScaleDropDownMenuPresenter (std::unique_ptr<IDropDownMenu> menu,
                                                                            IFloatValue& storedScale,
                                                                            IFloatValue& editorScale) = 0;
    virtual std::unique_ptr<IChoiceValue<UsageDataShareDecision>>
    createUsageDataShareDecisionChoiceValue (ISettingFile& settingFile) = 0;
    virtual std::unique_ptr<ISynchronizer> createWarningOverlayVisibilitySynchronizer (
        IBoolValue& overlayVisible, IBoolValue& processingSupported, IBoolValue& overlaySuppressed) = 0;
    virtual std::unique_ptr<ISettingFile> createSettingFile() = 0;
    /** Writes scale changes once they have rested for a short delay. */
    virtual std::unique_ptr<IPreferenceSynchronizer> createPreferenceSynchronizer (IPersistentPropertySet& properties,
                                                                                   IPreferenceHandler& handler) = 0;
    /** The value keeps its tab in storage, which must outlive it. */
    virtual std::unique_ptr<IChoiceValue<EQTab>> createEQTabChoiceValue (int& storage) = 0;
    virtual std::unique_ptr<IBoolValue> createBoolValue (bool& storage) = 0;
    virtual std::unique_ptr<IFloatValue> createFloatValue (float& storage) = 0;
    /** The same object as createFloatValue. */
    virtual std::unique_ptr<IFloatValue> createFloatValueAlt (float& storage) = 0;
    virtual std::unique_ptr<ISynchronizer> createReleaseUrlSynchronizer (IStringValue& value, IUrl& url) = 0;
};
} // namespace fenvox::reverb::core

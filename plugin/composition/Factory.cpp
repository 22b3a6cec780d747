/*
 * Decides which concrete class is built behind each interface, so that callers need only the
 * interfaces. Each method passes its arguments on to one constructor or maker function, hands the
 * result to the caller and stores nothing in the factory. Ownership can be read from the
 * signatures: a std::unique_ptr argument is moved into the new object, while an argument taken by
 * reference stays with the caller and must live as long as the new object uses it. Two methods
 * also hand out the factory itself: createEngineHandler passes *this and
 * createPreferenceSynchronizer captures this, so there the factory's own lifetime matters too.
 */
#include "plugin/composition/Factory.h"

#include "editor/overlay/WarningOverlayVisibilitySynchronizer.h"
#include "editor/presenters/ComponentEnablementPresenter.h"
#include "editor/presenters/ComponentPositionTogglePresenter.h"
#include "editor/presenters/ComponentVisibilityPresenter.h"
#include "editor/presenters/DisclosureTrianglePresenter.h"
#include "editor/presenters/DropDownMenuPresenter.h"
#include "editor/presenters/EQTabPresenter.h"
#include "editor/presenters/MeterPresenter.h"
#include "editor/presenters/MouseHoldPresenter.h"
#include "editor/presenters/MouseOverPresenter.h"
#include "editor/presenters/ReleaseUrlSynchronizer.h"
#include "editor/presenters/Rt60Presenter.h"
#include "editor/presenters/TextEditorPresenter.h"
#include "editor/presenters/TrianglePadPresenter.h"
#include "editor/presenters/UrlButtonPresenter.h"
#include "editor/presenters/ValueToggleButtonPresenter.h"
#include "editor/scaling/ConstrainedResizeComponentPresenter.h"
#include "editor/scaling/ScalePresenter.h"
#include "editor/scaling/UiScaleDropDownMenuPresenter.h"
#include "editor/scaling/UiScaleSynchronizer.h"
#include "plugin/core/handover/AtomicCache.h"
#include "plugin/core/handover/EngineHandler.h"
#include "plugin/core/handover/Ramp.h"
#include "plugin/core/parameters/Parameter.h"
#include "plugin/core/parameters/ParameterSynchronizer.h"
#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/PreferenceSynchronizer.h"
#include "plugin/core/services/ReloadSynchronizer.h"
#include "plugin/core/services/SettingFile.h"
#include "plugin/core/services/SettingSynchronizer.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/core/values/DelayedAction.h"
#include "plugin/core/values/EQTabChoiceValue.h"
#include "plugin/core/values/FloatValue.h"
#include "plugin/core/values/Pinger.h"
#include "plugin/core/values/UsageDataShareDecisionChoiceValue.h"
#include "plugin/engine/Engine.h"

#include <string>
#include <utility>

namespace fenvox::reverb
{
// The button goes to the presenter for good, but the value is only borrowed, so the same value can
// be given to several presenters that have to agree on it.
std::unique_ptr<core::IPresenter>
Factory::createDisclosureTrianglePresenter (std::unique_ptr<core::IToggleButton> button, core::IBoolValue& value)
{
    return std::make_unique<core::DisclosureTrianglePresenter> (std::move (button), value);
}

std::unique_ptr<core::IPresenter> Factory::createScalePresenter (core::IScaleComponent& component,
                                                                 core::IFloatValue& scale)
{
    // Both arguments are borrowed, the component included, so destroying the presenter does not
    // destroy the component it scales.
    return std::make_unique<core::ScalePresenter> (component, scale);
}

// The five arguments after the component have the same types and order as those after the notifier
// in createUiScaleSynchronizer. The two scales share one type, so swapping storedScale and
// editorScale still compiles.
std::unique_ptr<core::IPresenter>
Factory::createConstrainedResizeComponentPresenter (core::IConstrainedResizeComponent& component,
                                                    core::IFloatValue& storedScale,
                                                    core::IFloatValue& editorScale,
                                                    core::IBoolValue& eqPanelVisible,
                                                    core::IFactory::Size canvasSize,
                                                    int panelHeight)
{
    return std::make_unique<core::ConstrainedResizeComponentPresenter> (component, storedScale, editorScale,
                                                                        eqPanelVisible, canvasSize, panelHeight);
}

// The scales and the panel value come in by reference: when the same objects also go to
// createConstrainedResizeComponentPresenter, a change made through one side is visible to the
// other. The canvas size and panel height are passed by value, so both calls need the same
// numbers.
std::unique_ptr<core::ISynchronizer> Factory::createUiScaleSynchronizer (core::IScreenSizeChangeNotifier& notifier,
                                                                         core::IFloatValue& storedScale,
                                                                         core::IFloatValue& editorScale,
                                                                         core::IBoolValue& eqPanelVisible,
                                                                         core::IFactory::Size canvasSize,
                                                                         int panelHeight)
{
    return std::make_unique<core::UiScaleSynchronizer> (notifier, storedScale, editorScale, eqPanelVisible, canvasSize,
                                                        panelHeight);
}

// createVisibilityButtonPresenter takes exactly the same argument types, so the compiler cannot
// tell a mix-up of the two; the method called is the only thing that selects the behaviour.
std::unique_ptr<core::IPresenter> Factory::createFilterLabelPresenter (std::unique_ptr<core::IButton> button,
                                                                       core::IBoolValue& value)
{
    return std::make_unique<core::FilterLabelPresenter> (std::move (button), value);
}

// A Showable hides its component as soon as it is made, so with one of those the component is
// already hidden when the presenter receives it.
std::unique_ptr<core::IPresenter> Factory::createMouseOverPresenter (std::unique_ptr<core::IShowable> showable,
                                                                     std::unique_ptr<core::IMouseOverHandler> handler)
{
    return std::make_unique<core::MouseOverPresenter> (std::move (showable), std::move (handler));
}

// The pinger is borrowed, so one pinger can drive several presenters, whereas the level source is
// moved in and belongs to this presenter alone.
std::unique_ptr<core::IPresenter> Factory::createMeterPresenter (std::unique_ptr<core::IMeter> meter,
                                                                 core::IPinger& pinger,
                                                                 core::IFactory::LevelSource levelSource)
{
    return std::make_unique<core::MeterPresenter> (std::move (meter), pinger, std::move (levelSource));
}

// The label is taken as an ILabel because that joins text and visibility in one view, so the
// presenter can both write the text and hide it.
std::unique_ptr<core::IPresenter>
Factory::createRt60Presenter (std::unique_ptr<core::ILabel> label, core::IPinger& pinger, core::IProcessor& processor)
{
    return std::make_unique<core::Rt60Presenter> (std::move (label), pinger, processor);
}

std::unique_ptr<core::IPresenter>
Factory::createComponentVisibilityPresenter (std::unique_ptr<core::IShowable> showable, core::IBoolValue& value)
{
    return std::make_unique<core::ComponentVisibilityPresenter> (std::move (showable), value);
}

std::unique_ptr<core::IPresenter> Factory::createMouseHoldPresenter (std::unique_ptr<core::IClickable> clickable,
                                                                     core::IBoolValue& value)
{
    return std::make_unique<core::MouseHoldPresenter> (std::move (clickable), value);
}

std::unique_ptr<core::IPresenter> Factory::createVisibilityButtonPresenter (std::unique_ptr<core::IButton> button,
                                                                            core::IBoolValue& value)
{
    return std::make_unique<core::VisibilityButtonPresenter> (std::move (button), value);
}

// The address is not copied here: the presenter gets a reference to the IUrl, so a later setUrl on
// that object changes what its launch opens.
std::unique_ptr<core::IPresenter> Factory::createUrlButtonPresenter (std::unique_ptr<core::IButton> button,
                                                                     core::IUrl& url)
{
    return std::make_unique<core::UrlButtonPresenter> (std::move (button), url);
}

std::unique_ptr<core::IPresenter> Factory::createComponentEnablementPresenter (std::unique_ptr<core::IEnableable> view,
                                                                               core::IBoolValue& value)
{
    return std::make_unique<core::ComponentEnablementPresenter> (std::move (view), value);
}

std::unique_ptr<core::IPresenter> Factory::createTextEditorPresenter (std::unique_ptr<core::ITextEditor> editor,
                                                                      core::IStringValue& target)
{
    return std::make_unique<core::TextEditorPresenter> (std::move (editor), target);
}

// An IMovable knows no absolute position, so offset is a signed distance and not a coordinate: a
// move by 40 is undone by a move by -40, and applying 40 twice would shift the view by 80.
std::unique_ptr<core::IPresenter> Factory::createComponentPositionTogglePresenter (std::unique_ptr<core::IMovable> view,
                                                                                   core::IBoolValue& value,
                                                                                   int offset)
{
    return std::make_unique<core::ComponentPositionTogglePresenter> (std::move (view), value, offset);
}

// One presenter covers one tab, with its own content and button. The selection is borrowed, so the
// presenters of all tabs can be given the same selectedTab and follow one choice.
std::unique_ptr<core::IPresenter> Factory::createEQTabPresenter (std::unique_ptr<core::IShowable> content,
                                                                 std::unique_ptr<core::IToggleButton> button,
                                                                 core::IChoiceValue<EQTab>& selectedTab,
                                                                 EQTab tab)
{
    return std::make_unique<core::EQTabPresenter> (std::move (content), std::move (button), selectedTab, tab);
}

// Here earlyLate comes before dryWet; createTrianglePadDryWetPresenter takes them the other way
// round. Both have the same type, so a swapped pair compiles without a warning.
std::unique_ptr<core::IPresenter>
Factory::createTrianglePadEarlyLatePresenter (std::unique_ptr<core::ITrianglePad> pad,
                                              std::unique_ptr<core::IFloatParameter> earlyLate,
                                              std::unique_ptr<core::IFloatParameter> dryWet)
{
    return std::make_unique<core::TrianglePadEarlyLatePresenter> (std::move (pad), std::move (earlyLate),
                                                                  std::move (dryWet));
}

// Each presenter owns its pad adapter, so two presenters on one pad need two adapters. The second
// must come from TrianglePad::makeSecondView, which shares the hand-over; otherwise two timers
// could apply their positions in the wrong order.
std::unique_ptr<core::IPresenter>
Factory::createTrianglePadDryWetPresenter (std::unique_ptr<core::ITrianglePad> pad,
                                           std::unique_ptr<core::IFloatParameter> dryWet,
                                           std::unique_ptr<core::IFloatParameter> earlyLate)
{
    return std::make_unique<core::TrianglePadDryWetPresenter> (std::move (pad), std::move (dryWet),
                                                               std::move (earlyLate));
}

// Unlike the meter and RT60 presenters, this synchronizer owns its pinger, so the pinger cannot be
// shared with anything that outlives it.
std::unique_ptr<core::IParameterSynchronizer> Factory::createSettingSynchronizer (std::unique_ptr<core::IPinger> pinger,
                                                                                  core::ISetting& setting)
{
    return std::make_unique<core::SettingSynchronizer> (std::move (pinger), setting);
}

// With a ChoiceParameter as the choice, get() still returns the previous index while a change is
// being notified, which matters to code that reads the choice from inside that notification.
std::unique_ptr<core::IParameterSynchronizer>
Factory::createReloadSynchronizer (std::unique_ptr<core::IChoiceValue<std::uint64_t>> reverbChoice,
                                   core::IEngineManager& engineManager)
{
    return std::make_unique<core::ReloadSynchronizer> (std::move (reverbChoice), engineManager);
}

// The engine comes from a maker function, so this file names no concrete engine class. The block
// size and data file path are passed on unchecked.
std::unique_ptr<engine::IEngine>
Factory::createEngine (double sampleRate, std::uint64_t blockSize, const std::string& dataFilePath)
{
    return engine::makeEngine (sampleRate, blockSize, dataFilePath);
}

std::unique_ptr<core::IParameter> Factory::createParameter (core::IState& state, std::string id)
{
    return std::make_unique<core::Parameter> (state, std::move (id));
}

// idHash is the key that travels with each value to the updater, so it must be the hash of the
// same parameter that is passed in. An EngineHandler can be the updater, since IEngineHandler
// derives from IParameterUpdater.
std::unique_ptr<core::IParameterSynchronizer> Factory::createParameterSynchronizer (
    std::unique_ptr<core::IParameter> parameter, std::uint64_t idHash, core::IParameterUpdater& updater)
{
    return std::make_unique<core::ParameterSynchronizer> (std::move (parameter), idHash, updater);
}

std::unique_ptr<core::IPinger> Factory::createPinger (int periodMs)
{
    return std::make_unique<Pinger> (periodMs);
}

std::unique_ptr<core::IDelayedAction> Factory::createDelayedAction (std::function<void()> action, int delayMs)
{
    return std::make_unique<DelayedAction> (std::move (action), delayMs);
}

// Both arguments are sample counts of the same type, the ramp length first, so a swapped call
// would compile.
std::unique_ptr<core::IRamp> Factory::createRamp (std::uint64_t lengthInSamples, std::uint64_t blockSize)
{
    return std::make_unique<core::Ramp> (lengthInSamples, blockSize);
}

// The handler is returned as a shared_ptr, so several holders can keep it alive and the last one
// to let go destroys it, along with the engine it owns.
std::shared_ptr<core::EngineHandler> Factory::createEngineHandler (double sampleRate,
                                                                   std::uint64_t blockSize,
                                                                   core::IState& state,
                                                                   const core::IParameterSpecSet& specs,
                                                                   const std::string& dataFilePath)
{
    // The handler gets this factory for building its parts. Neither EngineHandler nor its
    // StateSynchronizer has a member to keep it in.
    return std::make_shared<core::EngineHandler> (sampleRate, blockSize, state, specs, dataFilePath, *this);
}

std::unique_ptr<core::ICache> Factory::createCache()
{
    return std::make_unique<core::AtomicCache>();
}

std::unique_ptr<core::IFileSystemLocation> Factory::createFileSystemLocation()
{
    return std::make_unique<FileSystemLocation>();
}

// The two sides count differently: the menu uses an int in which -1 means nothing is selected,
// while the choice is unsigned and has no such value.
std::unique_ptr<core::IPresenter>
Factory::createDropDownMenuPresenter (std::unique_ptr<core::IDropDownMenu> menu,
                                      std::unique_ptr<core::IChoiceValue<std::uint64_t>> choice)
{
    return std::make_unique<core::DropDownMenuPresenter> (std::move (menu), std::move (choice));
}

// The menu is owned, but both scales are borrowed, stored scale first, in the same order as in the
// other two methods that take the pair.
std::unique_ptr<core::IPresenter> Factory::createUiScaleDropDownMenuPresenter (
    std::unique_ptr<core::IDropDownMenu> menu, core::IFloatValue& storedScale, core::IFloatValue& editorScale)
{
    return std::make_unique<core::UiScaleDropDownMenuPresenter> (std::move (menu), storedScale, editorScale);
}

// The setting file stays with the caller, so it has to be destroyed after the value that works on
// it.
std::unique_ptr<core::IChoiceValue<core::UsageDataShareDecision>>
Factory::createUsageDataShareDecisionChoiceValue (core::ISettingFile& settingFile)
{
    return std::make_unique<core::UsageDataShareDecisionChoiceValue> (settingFile);
}

// All three arguments have the same type, so only their order tells the overlay's visibility from
// the two values that follow it.
std::unique_ptr<core::ISynchronizer> Factory::createWarningOverlayVisibilitySynchronizer (
    core::IBoolValue& overlayVisible, core::IBoolValue& processingSupported, core::IBoolValue& overlaySuppressed)
{
    return std::make_unique<core::WarningOverlayVisibilitySynchronizer> (overlayVisible, processingSupported,
                                                                         overlaySuppressed);
}

std::unique_ptr<core::ISettingFile> Factory::createSettingFile()
{
    return std::make_unique<SettingFile>();
}

std::unique_ptr<core::IPreferenceSynchronizer>
Factory::createPreferenceSynchronizer (core::IPersistentPropertySet& properties, core::IPreferenceHandler& handler)
{
    // The lambda lets the synchronizer make delayed writes without knowing the factory. Each call
    // returns a new action that the caller owns, with the delay set by the synchronizer's own
    // constant. It captures a raw this, so the factory must still exist whenever it is called.
    return std::make_unique<core::PreferenceSynchronizer> (properties, handler, [this] (std::function<void()> write) {
        return createDelayedAction (std::move (write), core::PreferenceSynchronizer::writeDelayMs);
    });
}

// The tab is kept in the caller's plain int and reached by its address, so that int must not move
// or go away while the value is in use.
std::unique_ptr<core::IChoiceValue<EQTab>> Factory::createEQTabChoiceValue (int& storage)
{
    return std::make_unique<EQTabChoiceValue> (&storage);
}

// Passes the address of the caller's bool, not a copy of its state, so the bool must outlive the
// use of the returned value.
std::unique_ptr<core::IBoolValue> Factory::createBoolValue (bool& storage)
{
    return std::make_unique<BoolValue> (&storage);
}

std::unique_ptr<core::IFloatValue> Factory::createFloatValue (float& storage)
{
    return std::make_unique<FloatValue> (&storage);
}

// Builds the same FloatValue as createFloatValue, so a change to how float values are made has to
// go into both methods.
std::unique_ptr<core::IFloatValue> Factory::createFloatValueAlt (float& storage)
{
    return std::make_unique<FloatValue> (&storage);
}

// The url is borrowed, so it can be the very object given to createUrlButtonPresenter, whose
// button then works with the updated address.
std::unique_ptr<core::ISynchronizer> Factory::createReleaseUrlSynchronizer (core::IStringValue& value, core::IUrl& url)
{
    return std::make_unique<core::ReleaseUrlSynchronizer> (value, url);
}
} // namespace fenvox::reverb

#include "plugin/composition/Factory.h"

#include "plugin/core/handover/AtomicCache.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/core/values/DelayedAction.h"
#include "plugin/core/values/EQTabChoiceValue.h"
#include "plugin/core/handover/EngineHandler.h"
#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/values/FloatValue.h"
#include "plugin/core/parameters/Parameter.h"
#include "plugin/core/parameters/ParameterSynchronizer.h"
#include "plugin/core/values/Pinger.h"
#include "plugin/core/services/PreferenceSynchronizer.h"
#include "plugin/core/handover/Ramp.h"
#include "plugin/core/services/ReloadSynchronizer.h"
#include "plugin/core/services/SettingFile.h"
#include "plugin/core/services/SettingSynchronizer.h"
#include "plugin/core/values/UsageDataShareDecisionChoiceValue.h"
#include "plugin/engine/Engine.h"

#include <stdexcept>
#include <string>

namespace fenvox::reverb
{
namespace
{
    [[noreturn]] void unavailable (const char* creator)
    {
        throw std::logic_error (std::string ("Factory::") + creator + ": its class is not part of this build");
    }
} // namespace

std::unique_ptr<core::IPresenter> Factory::createDisclosureTrianglePresenter (std::unique_ptr<core::IToggleButton>,
                                                                              core::IBoolValue&)
{
    unavailable ("createDisclosureTrianglePresenter");
}

std::unique_ptr<core::IPresenter> Factory::createScalePresenter (core::IScaleComponent&, core::IFloatValue&)
{
    unavailable ("createScalePresenter");
}

std::unique_ptr<core::IPresenter>
Factory::createConstrainedResizeComponentPresenter (core::IConstrainedResizeComponent&,
                                                    core::IFloatValue&,
                                                    core::IFloatValue&,
                                                    core::IBoolValue&,
                                                    core::IFactory::Size,
                                                    int)
{
    unavailable ("createConstrainedResizeComponentPresenter");
}

std::unique_ptr<core::ISynchronizer> Factory::createUiScaleSynchronizer (core::IScreenSizeChangeNotifier&,
                                                                         core::IFloatValue&,
                                                                         core::IFloatValue&,
                                                                         core::IBoolValue&,
                                                                         core::IFactory::Size,
                                                                         int)
{
    unavailable ("createUiScaleSynchronizer");
}

std::unique_ptr<core::IPresenter> Factory::createFilterLabelPresenter (std::unique_ptr<core::IButton>,
                                                                       core::IBoolValue&)
{
    unavailable ("createFilterLabelPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createMouseOverPresenter (std::unique_ptr<core::IShowable>,
                                                                     std::unique_ptr<core::IMouseOverHandler>)
{
    unavailable ("createMouseOverPresenter");
}

std::unique_ptr<core::IPresenter>
Factory::createMeterPresenter (std::unique_ptr<core::IMeter>, core::IPinger&, core::IFactory::LevelSource)
{
    unavailable ("createMeterPresenter");
}

std::unique_ptr<core::IPresenter>
Factory::createRt60Presenter (std::unique_ptr<core::ILabel>, core::IPinger&, core::IProcessor&)
{
    unavailable ("createRt60Presenter");
}

std::unique_ptr<core::IPresenter> Factory::createComponentVisibilityPresenter (std::unique_ptr<core::IShowable>,
                                                                               core::IBoolValue&)
{
    unavailable ("createComponentVisibilityPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createMouseHoldPresenter (std::unique_ptr<core::IClickable>,
                                                                     core::IBoolValue&)
{
    unavailable ("createMouseHoldPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createVisibilityButtonPresenter (std::unique_ptr<core::IButton>,
                                                                            core::IBoolValue&)
{
    unavailable ("createVisibilityButtonPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createUrlButtonPresenter (std::unique_ptr<core::IButton>, core::IUrl&)
{
    unavailable ("createUrlButtonPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createComponentEnablementPresenter (std::unique_ptr<core::IEnableable>,
                                                                               core::IBoolValue&)
{
    unavailable ("createComponentEnablementPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createTextEditorPresenter (std::unique_ptr<core::ITextEditor>,
                                                                      core::IStringValue&)
{
    unavailable ("createTextEditorPresenter");
}

std::unique_ptr<core::IPresenter>
Factory::createComponentPositionTogglePresenter (std::unique_ptr<core::IMovable>, core::IBoolValue&, int)
{
    unavailable ("createComponentPositionTogglePresenter");
}

std::unique_ptr<core::IPresenter> Factory::createEQTabPresenter (std::unique_ptr<core::IShowable>,
                                                                 std::unique_ptr<core::IToggleButton>,
                                                                 core::IChoiceValue<EQTab>&,
                                                                 EQTab)
{
    unavailable ("createEQTabPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createTrianglePadEarlyLatePresenter (std::unique_ptr<core::ITrianglePad>,
                                                                                std::unique_ptr<core::IFloatParameter>,
                                                                                std::unique_ptr<core::IFloatParameter>)
{
    unavailable ("createTrianglePadEarlyLatePresenter");
}

std::unique_ptr<core::IPresenter> Factory::createTrianglePadDryWetPresenter (std::unique_ptr<core::ITrianglePad>,
                                                                             std::unique_ptr<core::IFloatParameter>,
                                                                             std::unique_ptr<core::IFloatParameter>)
{
    unavailable ("createTrianglePadDryWetPresenter");
}

std::unique_ptr<core::IParameterSynchronizer> Factory::createSettingSynchronizer (std::unique_ptr<core::IPinger> pinger,
                                                                                  core::ISetting& setting)
{
    return std::make_unique<core::SettingSynchronizer> (std::move (pinger), setting);
}

std::unique_ptr<core::IParameterSynchronizer>
Factory::createReloadSynchronizer (std::unique_ptr<core::IChoiceValue<std::uint64_t>> reverbChoice,
                                  core::IEngineManager& engineManager)
{
    return std::make_unique<core::ReloadSynchronizer> (std::move (reverbChoice), engineManager);
}

std::unique_ptr<engine::IEngine>
Factory::createEngine (double sampleRate, std::uint64_t blockSize, const std::string& dataFilePath)
{
    return engine::makeEngine (sampleRate, blockSize, dataFilePath);
}

std::unique_ptr<core::IParameter> Factory::createParameter (core::IState& state, std::string id)
{
    return std::make_unique<core::Parameter> (state, std::move (id));
}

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

std::unique_ptr<core::IRamp> Factory::createRamp (std::uint64_t lengthInSamples, std::uint64_t blockSize)
{
    return std::make_unique<core::Ramp> (lengthInSamples, blockSize);
}

std::shared_ptr<core::EngineHandler> Factory::createEngineHandler (double sampleRate,
                                                                   std::uint64_t blockSize,
                                                                   core::IState& state,
                                                                   const core::IParameterSpecSet& specs,
                                                                   const std::string& dataFilePath)
{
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

std::unique_ptr<core::IPresenter>
Factory::createDropDownMenuPresenter (std::unique_ptr<core::IDropDownMenu>,
                                      std::unique_ptr<core::IChoiceValue<std::uint64_t>>)
{
    unavailable ("createDropDownMenuPresenter");
}

std::unique_ptr<core::IPresenter> Factory::createUiScaleDropDownMenuPresenter (std::unique_ptr<core::IDropDownMenu>,
                                                                               core::IFloatValue&,
                                                                               core::IFloatValue&)
{
    unavailable ("createUiScaleDropDownMenuPresenter");
}

std::unique_ptr<core::IChoiceValue<core::UsageDataShareDecision>>
Factory::createUsageDataShareDecisionChoiceValue (core::ISettingFile& settingFile)
{
    return std::make_unique<core::UsageDataShareDecisionChoiceValue> (settingFile);
}

std::unique_ptr<core::ISynchronizer>
Factory::createWarningOverlayVisibilitySynchronizer (core::IBoolValue&, core::IBoolValue&, core::IBoolValue&)
{
    unavailable ("createWarningOverlayVisibilitySynchronizer");
}

std::unique_ptr<core::ISettingFile> Factory::createSettingFile()
{
    return std::make_unique<SettingFile>();
}

std::unique_ptr<core::IParameterSynchronizer>
Factory::createPreferenceSynchronizer (core::IPersistentPropertySet& properties, core::IPreferenceHandler& handler)
{
    return std::make_unique<core::PreferenceSynchronizer> (properties, handler);
}

std::unique_ptr<core::IChoiceValue<EQTab>> Factory::createEQTabChoiceValue (int& storage)
{
    return std::make_unique<EQTabChoiceValue> (&storage);
}

std::unique_ptr<core::IBoolValue> Factory::createBoolValue (bool& storage)
{
    return std::make_unique<BoolValue> (&storage);
}

std::unique_ptr<core::IFloatValue> Factory::createFloatValue (float& storage)
{
    return std::make_unique<FloatValue> (&storage);
}

std::unique_ptr<core::IFloatValue> Factory::createFloatValueAlt (float& storage)
{
    return std::make_unique<FloatValue> (&storage);
}

std::unique_ptr<core::ISynchronizer> Factory::createReleaseUrlSynchronizer (core::IStringValue&, core::IUrl&)
{
    unavailable ("createReleaseUrlSynchronizer");
}
} // namespace fenvox::reverb

#pragma once

#include "plugin/core/IFactory.h"

namespace fenvox::reverb
{
/** The composition root. It has no state, so its creators may run on any thread (the editor's
    presenters are made on the message thread only). */
class Factory final : public core::IFactory
{
public:
    std::unique_ptr<core::IPresenter> createDisclosureTrianglePresenter (std::unique_ptr<core::IToggleButton> button,
                                                                         core::IBoolValue& value) override;
    std::unique_ptr<core::IPresenter> createScalePresenter (core::IScaleComponent& component,
                                                            core::IFloatValue& scale) override;
    std::unique_ptr<core::IPresenter>
    createConstrainedResizeComponentPresenter (core::IConstrainedResizeComponent& component,
                                               core::IFloatValue& storedScale,
                                               core::IFloatValue& editorScale,
                                               core::IBoolValue& eqPanelVisible,
                                               core::IFactory::Size canvasSize,
                                               int panelHeight) override;
    std::unique_ptr<core::ISynchronizer> createUiScaleSynchronizer (core::IScreenSizeChangeNotifier& notifier,
                                                                    core::IFloatValue& storedScale,
                                                                    core::IFloatValue& editorScale,
                                                                    core::IBoolValue& eqPanelVisible,
                                                                    core::IFactory::Size canvasSize,
                                                                    int panelHeight) override;
    std::unique_ptr<core::IPresenter> createFilterLabelPresenter (std::unique_ptr<core::IButton> button,
                                                                  core::IBoolValue& value) override;
    std::unique_ptr<core::IPresenter>
    createMouseOverPresenter (std::unique_ptr<core::IShowable> showable,
                              std::unique_ptr<core::IMouseOverHandler> handler) override;
    std::unique_ptr<core::IPresenter> createMeterPresenter (std::unique_ptr<core::IMeter> meter,
                                                            core::IPinger& pinger,
                                                            core::IFactory::LevelSource levelSource) override;
    std::unique_ptr<core::IPresenter> createRt60Presenter (std::unique_ptr<core::ILabel> label,
                                                           core::IPinger& pinger,
                                                           core::IProcessor& processor) override;
    std::unique_ptr<core::IPresenter> createComponentVisibilityPresenter (std::unique_ptr<core::IShowable> showable,
                                                                          core::IBoolValue& value) override;
    std::unique_ptr<core::IPresenter> createMouseHoldPresenter (std::unique_ptr<core::IClickable> clickable,
                                                                core::IBoolValue& value) override;
    std::unique_ptr<core::IPresenter> createVisibilityButtonPresenter (std::unique_ptr<core::IButton> button,
                                                                       core::IBoolValue& value) override;
    std::unique_ptr<core::IPresenter> createUrlButtonPresenter (std::unique_ptr<core::IButton> button,
                                                                core::IUrl& url) override;
    std::unique_ptr<core::IPresenter> createComponentEnablementPresenter (std::unique_ptr<core::IEnableable> view,
                                                                          core::IBoolValue& value) override;
    std::unique_ptr<core::IPresenter> createTextEditorPresenter (std::unique_ptr<core::ITextEditor> editor,
                                                                 core::IStringValue& target) override;
    std::unique_ptr<core::IPresenter> createComponentPositionTogglePresenter (std::unique_ptr<core::IMovable> view,
                                                                              core::IBoolValue& value,
                                                                              int offset) override;
    std::unique_ptr<core::IPresenter> createEQTabPresenter (std::unique_ptr<core::IShowable> content,
                                                            std::unique_ptr<core::IToggleButton> button,
                                                            core::IChoiceValue<EQTab>& selectedTab,
                                                            EQTab tab) override;
    std::unique_ptr<core::IPresenter>
    createTrianglePadEarlyLatePresenter (std::unique_ptr<core::ITrianglePad> pad,
                                         std::unique_ptr<core::IFloatParameter> earlyLate,
                                         std::unique_ptr<core::IFloatParameter> dryWet) override;
    std::unique_ptr<core::IPresenter>
    createTrianglePadDryWetPresenter (std::unique_ptr<core::ITrianglePad> pad,
                                      std::unique_ptr<core::IFloatParameter> dryWet,
                                      std::unique_ptr<core::IFloatParameter> earlyLate) override;
    std::unique_ptr<core::IParameterSynchronizer> createSettingSynchronizer (std::unique_ptr<core::IPinger> pinger,
                                                                             core::ISetting& setting) override;
    std::unique_ptr<core::IParameterSynchronizer>
    createReloadSynchronizer (std::unique_ptr<core::IChoiceValue<std::uint64_t>> reverbChoice,
                              core::IEngineManager& engineManager) override;
    std::unique_ptr<engine::IEngine>
    createEngine (double sampleRate, std::uint64_t blockSize, const std::string& dataFilePath) override;
    std::unique_ptr<core::IParameter> createParameter (core::IState& state, std::string id) override;
    std::unique_ptr<core::IParameterSynchronizer> createParameterSynchronizer (
        std::unique_ptr<core::IParameter> parameter, std::uint64_t idHash, core::IParameterUpdater& updater) override;
    std::unique_ptr<core::IPinger> createPinger (int periodMs) override;
    std::unique_ptr<core::IDelayedAction> createDelayedAction (std::function<void()> action, int delayMs) override;
    std::unique_ptr<core::IRamp> createRamp (std::uint64_t lengthInSamples, std::uint64_t blockSize) override;
    std::shared_ptr<core::EngineHandler> createEngineHandler (double sampleRate,
                                                              std::uint64_t blockSize,
                                                              core::IState& state,
                                                              const core::IParameterSpecSet& specs,
                                                              const std::string& dataFilePath) override;
    std::unique_ptr<core::ICache> createCache() override;
    std::unique_ptr<core::IFileSystemLocation> createFileSystemLocation() override;
    std::unique_ptr<core::IPresenter>
    createDropDownMenuPresenter (std::unique_ptr<core::IDropDownMenu> menu,
                                 std::unique_ptr<core::IChoiceValue<std::uint64_t>> choice) override;
    std::unique_ptr<core::IPresenter> createUiScaleDropDownMenuPresenter (std::unique_ptr<core::IDropDownMenu> menu,
                                                                          core::IFloatValue& storedScale,
                                                                          core::IFloatValue& editorScale) override;
    std::unique_ptr<core::IChoiceValue<core::UsageDataShareDecision>>
    createUsageDataShareDecisionChoiceValue (core::ISettingFile& settingFile) override;
    std::unique_ptr<core::ISynchronizer>
    createWarningOverlayVisibilitySynchronizer (core::IBoolValue& overlayVisible,
                                                core::IBoolValue& processingSupported,
                                                core::IBoolValue& overlaySuppressed) override;
    std::unique_ptr<core::ISettingFile> createSettingFile() override;
    std::unique_ptr<core::IPreferenceSynchronizer>
    createPreferenceSynchronizer (core::IPersistentPropertySet& properties, core::IPreferenceHandler& handler) override;
    std::unique_ptr<core::IChoiceValue<EQTab>> createEQTabChoiceValue (int& storage) override;
    std::unique_ptr<core::IBoolValue> createBoolValue (bool& storage) override;
    std::unique_ptr<core::IFloatValue> createFloatValue (float& storage) override;
    std::unique_ptr<core::IFloatValue> createFloatValueAlt (float& storage) override;
    std::unique_ptr<core::ISynchronizer> createReleaseUrlSynchronizer (core::IStringValue& value,
                                                                       core::IUrl& url) override;
};
} // namespace fenvox::reverb

#pragma once

#include "plugin/core/services/ISetting.h"
#include "plugin/core/services/ISettingFile.h"
#include "plugin/core/values/IChoiceValue.h"

#include <memory>

namespace fenvox::reverb::core
{
class IFactory;

/** The settings file and the consent value over it. Keeps no reference to the factory. */
class Setting final : public ISetting
{
public:
    /** createSettingFile, then createUsageDataShareDecisionChoiceValue over that file. */
    explicit Setting (IFactory& factory);

    Setting (const Setting&) = delete;
    Setting& operator= (const Setting&) = delete;

    ISettingFile& getSettingFile() override;
    IChoiceValue<UsageDataShareDecision>& getUsageDataShareDecision() override;

private:
    // Declared in this order so that the value, which refers to the file, goes first.
    std::unique_ptr<ISettingFile> settingFile;
    std::unique_ptr<IChoiceValue<UsageDataShareDecision>> usageDataShareDecision;
};

/** The module-wide settings, built with the factory on the first call (thread-safely); later
    calls return the same object and ignore their argument. The module holds it until it unloads,
    or until the process exits, and each holder of the shared form as long as it wants: exit
    handlers run while an instance a host never destroyed may still use it. */
std::shared_ptr<ISetting> shareSettingInstance (IFactory& factory);
/** The object of shareSettingInstance. */
ISetting& getSettingInstance (IFactory& factory);
} // namespace fenvox::reverb::core

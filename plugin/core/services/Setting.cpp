#include "plugin/core/services/Setting.h"

#include "plugin/core/IFactory.h"

namespace fenvox::reverb::core
{
Setting::Setting (IFactory& factory)
    : settingFile (factory.createSettingFile()),
      usageDataShareDecision (factory.createUsageDataShareDecisionChoiceValue (*settingFile))
{
}

ISettingFile& Setting::getSettingFile()
{
    return *settingFile;
}

IChoiceValue<UsageDataShareDecision>& Setting::getUsageDataShareDecision()
{
    return *usageDataShareDecision;
}

std::shared_ptr<ISetting> shareSettingInstance (IFactory& factory)
{
    static const std::shared_ptr<ISetting> instance = std::make_shared<Setting> (factory);
    return instance;
}

ISetting& getSettingInstance (IFactory& factory)
{
    return *shareSettingInstance (factory);
}
} // namespace fenvox::reverb::core

/*
 * Builds the settings file and the consent value over it, and offers one shared instance of the
 * pair through a function-local static; both getters return references into the owning object.
 */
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

ISetting& getSettingInstance (IFactory& factory)
{
    static Setting instance (factory);
    return instance;
}
} // namespace fenvox::reverb::core

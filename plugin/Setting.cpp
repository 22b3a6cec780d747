/*
 * Keeps the setting file and the usage-data decision made from it in one instance shared by the
 * whole process.
 */
#include "plugin/Setting.h"

#include "plugin/IFactory.h"

namespace fenvox::reverb::core
{
// settingFile has to be declared before usageDataShareDecision in the class, since members are
// built in that order and the decision needs the file.
Setting::Setting (IFactory& factory)
    : settingFile (factory.createSettingFile()),
      usageDataShareDecision (factory.createUsageDataShareDecisionChoiceValue (*settingFile))
{
}

ISettingFile& Setting::getSettingFile() { return *settingFile; }

IChoiceValue<UsageDataShareDecision>& Setting::getUsageDataShareDecision() { return *usageDataShareDecision; }

ISetting& getSettingInstance (IFactory& factory)
{
    // Built on the first call, with that call's factory; later calls ignore their argument.
    static Setting instance (factory);
    return instance;
}
} // namespace fenvox::reverb::core

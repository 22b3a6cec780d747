#pragma once

#include "plugin/core/parameters/IParameterSynchronizer.h"
#include "plugin/core/services/ISetting.h"
#include "plugin/core/services/ISettingFile.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/IPinger.h"

#include <memory>

namespace fenvox::reverb::core
{
/** On every ping, marks the consent as undecided while the settings file holds no decision.
    Writes nothing, so the poll never creates the file. */
class SettingSynchronizer final : public IParameterSynchronizer, public IPinger::Listener
{
public:
    /** Throws std::invalid_argument when pinger is null. */
    SettingSynchronizer (std::unique_ptr<IPinger> pinger, ISetting& setting);
    ~SettingSynchronizer() override;

    SettingSynchronizer (const SettingSynchronizer&) = delete;
    SettingSynchronizer& operator= (const SettingSynchronizer&) = delete;

    void onPing() override;

private:
    std::unique_ptr<IPinger> pinger;
    IChoiceValue<UsageDataShareDecision>& usageDataShareDecision;
    ISettingFile& settingFile;
};
} // namespace fenvox::reverb::core

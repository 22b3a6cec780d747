#pragma once

#include "plugin/core/values/UsageDataShareDecision.h"

namespace fenvox::reverb::core
{
class ISettingFile;
template <typename T>
class IChoiceValue;

/** The module-wide settings: the file and the consent value backed by it. */
class ISetting
{
public:
    virtual ~ISetting() = default;

    virtual ISettingFile& getSettingFile() = 0;
    virtual IChoiceValue<UsageDataShareDecision>& getUsageDataShareDecision() = 0;
};
} // namespace fenvox::reverb::core

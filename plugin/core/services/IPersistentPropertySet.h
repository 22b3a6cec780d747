#pragma once

#include "plugin/core/values/EQTab.h"

namespace fenvox::reverb::core
{
class IBoolValue;
class IFloatValue;
template <typename T>
class IChoiceValue;

/** The per-user preferences of one plug-in instance, as observable values. */
class IPersistentPropertySet
{
public:
    virtual ~IPersistentPropertySet() = default;

    virtual IChoiceValue<EQTab>& getSelectedEQTab() = 0;
    virtual IBoolValue& getIsEqPanelVisible() = 0;
    virtual IFloatValue& getScaleFactor() = 0;
};
} // namespace fenvox::reverb::core

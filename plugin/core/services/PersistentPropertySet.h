#pragma once

#include "plugin/core/services/IPersistentPropertySet.h"
#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/IFloatValue.h"

#include <memory>

namespace fenvox::reverb::core
{
class IFactory;

/** The preferences of one instance: selected tab 2, panel visible, scale 1.0 until loaded. The
    values keep their state in this object's fields. */
class PersistentPropertySet final : public IPersistentPropertySet
{
public:
    /** Makes the tab, panel and scale values, in this order, with the factory. */
    explicit PersistentPropertySet (IFactory& factory);

    PersistentPropertySet (const PersistentPropertySet&) = delete;
    PersistentPropertySet& operator= (const PersistentPropertySet&) = delete;

    IChoiceValue<EQTab>& getSelectedEQTab() override;
    IBoolValue& getIsEqPanelVisible() override;
    IFloatValue& getScaleFactor() override;

private:
    int selectedEQTab = 2;
    std::unique_ptr<IChoiceValue<EQTab>> selectedEQTabValue;
    bool isEqPanelVisible = true;
    std::unique_ptr<IBoolValue> isEqPanelVisibleValue;
    float scaleFactor = 1.0f;
    std::unique_ptr<IFloatValue> scaleFactorValue;
};
} // namespace fenvox::reverb::core

/*
 * Wraps three plain preference fields in value objects made by the factory and hands those objects
 * out by reference, so the references are good only while this set lives.
 */
#include "plugin/core/services/PersistentPropertySet.h"

#include "plugin/core/IFactory.h"

namespace fenvox::reverb::core
{
// Each field is declared ahead of its value, so its default is already in place when the factory
// receives it.
PersistentPropertySet::PersistentPropertySet (IFactory& factory)
    : selectedEQTabValue (factory.createEQTabChoiceValue (selectedEQTab)),
      isEqPanelVisibleValue (factory.createBoolValue (isEqPanelVisible)),
      scaleFactorValue (factory.createFloatValue (scaleFactor))
{
}

IChoiceValue<EQTab>& PersistentPropertySet::getSelectedEQTab()
{
    return *selectedEQTabValue;
}

IBoolValue& PersistentPropertySet::getIsEqPanelVisible()
{
    return *isEqPanelVisibleValue;
}

IFloatValue& PersistentPropertySet::getScaleFactor()
{
    return *scaleFactorValue;
}
} // namespace fenvox::reverb::core

#pragma once

#include "ui/IComponentTypeHandler.h"

namespace fenvox::fenUI
{
/** The component type table's handler. Stateless; any number may exist, on any thread. */
class ComponentTypeHandler final : public core::IComponentTypeHandler
{
public:
    int getTypeId (const std::string& typeName) const override;
    const std::string& getTypeName (int id) const override;
    const std::type_info& getParameterSetType (const std::string& typeName) const override;
    std::pair<int, int> getDefaultSize (const std::string& typeName) const override;
    boost::any createDefaultParameterSet (const std::string& typeName) const override;
    void forEachType (std::function<void (const ComponentType&)> visit) const override;
};
} // namespace fenvox::fenUI

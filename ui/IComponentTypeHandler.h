#pragma once

#include "ui/ComponentType.h"

#include <boost/any.hpp>

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace fenvox::fenUI::core
{
/** Questions about the component type table. Type names are compared exactly (case-sensitive);
    a name outside the table throws std::runtime_error "no such type". */
class IComponentTypeHandler
{
public:
    virtual ~IComponentTypeHandler() = default;

    /** The 1-based row number of the type. */
    virtual int getTypeId (const std::string& typeName) const = 0;
    /** The name of row id; throws std::runtime_error "no such id" unless 1 <= id <= 35. */
    virtual const std::string& getTypeName (int id) const = 0;
    virtual const std::type_info& getParameterSetType (const std::string& typeName) const = 0;
    /** (defaultWidth, defaultHeight). */
    virtual std::pair<int, int> getDefaultSize (const std::string& typeName) const = 0;
    /** A new default parameter set of the type's set type. */
    virtual boost::any createDefaultParameterSet (const std::string& typeName) const = 0;
    /** Calls visit for every row in table order; an empty visit throws std::bad_function_call. */
    virtual void forEachType (std::function<void (const ComponentType&)> visit) const = 0;
};
} // namespace fenvox::fenUI::core

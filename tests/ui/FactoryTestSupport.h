#pragma once

#include "ui/ComponentType.h"
#include "ui/ParameterSets.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace fenvox::fenUI::test
{
/** A new default set of the type that the component type table names for the row. */
inline boost::any defaultSetFor (const ComponentType& type)
{
    for (auto* make : { makeDefaultTextButtonParameterSet, makeDefaultTextToggleParameterSet,
                        makeDefaultTextFieldParameterSet, makeDefaultLabelParameterSet, makeDefaultSliderParameterSet,
                        makeDefaultKnobParameterSet, makeDefaultPanelParameterSet, makeDefaultValueFieldParameterSet,
                        makeDefaultDropDownMenuParameterSet, makeDefaultEmptyParameterSet })
        if (auto set = make(); set.type() == *type.parameterSetType)
            return set;
    throw std::logic_error ("no default set for " + type.typeName);
}

/** The message of the Exception that call throws; "another exception" or "no exception" else. */
template <typename Exception>
std::string messageOf (const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "another exception";
    }
    return "no exception";
}
} // namespace fenvox::fenUI::test

/*
 * Answers questions about component types from componentTypeTable and creates default parameter
 * sets. Methods that take a name go through rowOf, so an unknown name fails in the same way in
 * each of them. Creating a default set takes two steps: the name gives a set type, and that type
 * selects a maker function.
 */
#include "ui/ComponentTypeHandler.h"

#include "ui/ParameterSets.h"

#include <stdexcept>
#include <vector>

namespace fenvox::fenUI
{
namespace
{
    // Compares names exactly, including case, and returns a reference to the row in the table
    // itself, which getTypeId depends on.
    const ComponentType& rowOf (const std::string& typeName)
    {
        for (const auto& row : componentTypeTable)
            if (row.typeName == typeName)
                return row;
        throw std::runtime_error ("no such type");
    }

    using Maker = boost::any (*)();

    // The table is built on the first call; C++ makes that initialisation safe when several
    // threads arrive together.
    const std::vector<std::pair<const std::type_info*, Maker>>& makers()
    {
        static const std::vector<std::pair<const std::type_info*, Maker>> table {
            { &typeid (TextButtonParameterSet), makeDefaultTextButtonParameterSet },
            { &typeid (TextFieldParameterSet), makeDefaultTextFieldParameterSet },
            { &typeid (LabelParameterSet), makeDefaultLabelParameterSet },
            { &typeid (SliderParameterSet), makeDefaultSliderParameterSet },
            { &typeid (KnobParameterSet), makeDefaultKnobParameterSet },
            { &typeid (PanelParameterSet), makeDefaultPanelParameterSet },
            { &typeid (DropDownMenuParameterSet), makeDefaultDropDownMenuParameterSet },
            { &typeid (EmptyParameterSet), makeDefaultEmptyParameterSet },
            { &typeid (ValueFieldParameterSet), makeDefaultValueFieldParameterSet },
            { &typeid (TextToggleParameterSet), makeDefaultTextToggleParameterSet },
        };
        return table;
    }
} // namespace

int ComponentTypeHandler::getTypeId (const std::string& typeName) const
{
    // The distance from the first row is the zero-based index: Label is at 1, so its id is 2.
    return static_cast<int> (&rowOf (typeName) - componentTypeTable.data()) + 1;
}

const std::string& ComponentTypeHandler::getTypeName (int id) const
{
    // Checked before the subtraction below, so that 0 or a negative id never turns into a huge
    // index.
    if (id < 1 || id > static_cast<int> (componentTypeTable.size()))
        throw std::runtime_error ("no such id");
    return componentTypeTable[static_cast<std::size_t> (id - 1)].typeName;
}

const std::type_info& ComponentTypeHandler::getParameterSetType (const std::string& typeName) const
{
    return *rowOf (typeName).parameterSetType;
}

std::pair<int, int> ComponentTypeHandler::getDefaultSize (const std::string& typeName) const
{
    const auto& row = rowOf (typeName);
    return { row.defaultWidth, row.defaultHeight };
}

boost::any ComponentTypeHandler::createDefaultParameterSet (const std::string& typeName) const
{
    const auto& setType = getParameterSetType (typeName);
    // Compares the type_info objects, not their addresses, because one type may have several such
    // objects across shared libraries.
    for (const auto& [type, make] : makers())
        if (*type == setType)
            return make();
    // Reached when a table row uses a set type that has no entry in makers, so a new set type
    // needs both.
    throw std::runtime_error ("Unknown parameter set");
}

void ComponentTypeHandler::forEachType (std::function<void (const ComponentType&)> visit) const
{
    if (! visit)
        throw std::bad_function_call();
    for (const auto& row : componentTypeTable)
        visit (row);
}
} // namespace fenvox::fenUI

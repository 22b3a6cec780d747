#pragma once

#include <array>
#include <string>
#include <typeinfo>

namespace fenvox::fenUI
{
/** One type a layout document may name: the name, the parameter-set type its components carry
    and the size a designer gives a new one. */
struct ComponentType
{
    std::string typeName;
    const std::type_info* parameterSetType;
    int defaultWidth;
    int defaultHeight;
};

/** Every component type, in id order (the id is the 1-based row number): 1 TextButton, 2 Label,
    3 Separator, ... 35 TaviLogo. The component factory makes one widget class per row. */
extern const std::array<ComponentType, 35> componentTypeTable;
} // namespace fenvox::fenUI

#pragma once

#include "ui/ComponentInfo.h"

#include <vector>

namespace fenvox::fenUI::core
{
/** The read side of a loaded layout: what a page needs to build itself. */
class IComponentReader
{
public:
    virtual ~IComponentReader() = default;

    /** In z-order: the first is the backmost. */
    virtual const std::vector<ComponentInfo>& getComponents() const = 0;
    virtual const Canvas& getCanvas() const = 0;
};
} // namespace fenvox::fenUI::core

#pragma once

namespace fenvox::reverb::core
{
/** Marker for the editor's objects that keep one value in step with others. */
class ISynchronizer
{
public:
    virtual ~ISynchronizer() = default;
};
} // namespace fenvox::reverb::core

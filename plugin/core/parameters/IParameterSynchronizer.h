#pragma once

namespace fenvox::reverb::core
{
/** Marker for the objects that keep a parameter, a file or a reload in step with its source; the
    processor only owns them. */
class IParameterSynchronizer
{
public:
    virtual ~IParameterSynchronizer() = default;
};
} // namespace fenvox::reverb::core

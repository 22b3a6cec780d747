#pragma once

#include <cstdint>

namespace fenvox::reverb::core
{
/** One parameter change on its way to an engine: the parameter spec's id hash and the plain value. */
struct ParameterChange
{
    std::uint64_t idHash = 0;
    float value = 0.0f;
};
} // namespace fenvox::reverb::core

#pragma once

#include "plugin/core/parameters/ParameterSpecs.h"

#include <cstdint>
#include <functional>

namespace fenvox::reverb::core
{
/** The plug-in's parameter specs, in their fixed order. Immutable, so any thread may read it. */
class IParameterSpecSet
{
public:
    using Visitor = std::function<void (const ParameterSpec&)>;

    virtual ~IParameterSpecSet() = default;

    /** The first spec whose id hash matches. Throws std::out_of_range ("no such parameter spec").
        Real-time safe. */
    virtual const ParameterSpec& findByIdHash (std::uint64_t idHash) const = 0;
    /** The first spec whose id hash matches, or nullptr: the look-up for the audio thread, where
        nothing may throw. */
    virtual const ParameterSpec* findByIdHashOrNull (std::uint64_t idHash) const noexcept = 0;
    /** Calls the visitor for every spec in order; an empty visitor throws std::bad_function_call. */
    virtual void forEach (const Visitor& visitor) const = 0;
};
} // namespace fenvox::reverb::core

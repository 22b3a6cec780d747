#pragma once

#include <cstdint>

namespace fenvox::reverb::core
{
class IParameter;

/** Takes parameter changes for an engine, from any thread. */
class IParameterUpdater
{
public:
    virtual ~IParameterUpdater() = default;

    /** Queues (idHash, value); dropped without notice when the queue is full. */
    virtual void pushParameterChange (std::uint64_t idHash, float value) = 0;
    /** Reads the parameter's value and queues it in one step with respect to the other pushes, so
        a change notified meanwhile on another thread is never overtaken by the older value. */
    virtual void pushCurrentValue (std::uint64_t idHash, const IParameter& parameter) = 0;
};
} // namespace fenvox::reverb::core

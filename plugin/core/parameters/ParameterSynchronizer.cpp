/*
 * Links one parameter to an updater: the constructor subscribes and queues the current value,
 * onValueChanged queues later finite ones, and the destructor unsubscribes while the owned
 * parameter still exists.
 */
#include "plugin/core/parameters/ParameterSynchronizer.h"

#include <cmath>
#include <utility>

namespace fenvox::reverb::core
{
ParameterSynchronizer::ParameterSynchronizer (std::unique_ptr<IParameter> parameter_,
                                              std::uint64_t idHash_,
                                              IParameterUpdater& updater_)
    : parameter (std::move (parameter_)), idHash (idHash_), updater (updater_)
{
    parameter->addListener (this);
    try
    {
        updater.pushCurrentValue (idHash, *parameter);
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so the listener is taken off
        // here.
        parameter->removeListener (this);
        throw;
    }
}

ParameterSynchronizer::~ParameterSynchronizer()
{
    parameter->removeListener (this);
}

void ParameterSynchronizer::onValueChanged (float newValue)
{
    // The parameters refuse such values; none may reach an engine's filters by any other way.
    if (! std::isfinite (newValue))
        return;
    updater.pushParameterChange (idHash, newValue);
}
} // namespace fenvox::reverb::core

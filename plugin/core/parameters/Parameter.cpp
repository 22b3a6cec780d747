/*
 * Narrows the state's registry to a single id: the object stays registered for as long as it
 * lives, relays each change to its own listeners and keeps no copy of the value. The state must
 * outlive it.
 */
#include "plugin/core/parameters/Parameter.h"

#include <utility>

namespace fenvox::reverb::core
{
Parameter::Parameter (IState& state_, std::string id_) : state (state_), id (std::move (id_))
{
    state.addListener (id, this);
}

Parameter::~Parameter()
{
    state.removeListener (id, this);
}

void Parameter::addListener (IParameter::Listener* listener)
{
    listeners.add (listener);
}

void Parameter::removeListener (IParameter::Listener* listener)
{
    listeners.remove (listener);
}

float Parameter::getValue() const
{
    return state.getValue (id);
}

void Parameter::onParameterChanged (const std::string&, float newValue)
{
    // The id can be ignored because the constructor registers for one id only.
    listeners.call ([newValue] (IParameter::Listener& l) { l.onValueChanged (newValue); });
}
} // namespace fenvox::reverb::core

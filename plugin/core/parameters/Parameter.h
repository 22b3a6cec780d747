#pragma once

#include "plugin/core/parameters/IParameter.h"
#include "plugin/core/parameters/IState.h"
#include "plugin/core/values/ConcurrentListenerSet.h"

#include <string>

namespace fenvox::reverb::core
{
/** One parameter id seen through the state. Its listeners may be added and removed on one thread
    while another notifies (see ConcurrentListenerSet). */
class Parameter final : public IParameter, public IState::Listener
{
public:
    Parameter (IState& state, std::string id);
    ~Parameter() override;

    void addListener (IParameter::Listener* listener) override;
    void removeListener (IParameter::Listener* listener) override;
    float getValue() const override;

    void onParameterChanged (const std::string& id, float newValue) override;

private:
    IState& state;
    std::string id;
    ConcurrentListenerSet<IParameter::Listener> listeners;
};
} // namespace fenvox::reverb::core

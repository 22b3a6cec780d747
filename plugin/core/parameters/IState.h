#pragma once

#include <string>

namespace fenvox::reverb::core
{
/** Listener registry over all parameters, keyed by parameter id. Listeners are called on the thread
    that changes the parameter, with its unnormalised value. */
class IState
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onParameterChanged (const std::string& id, float newValue) = 0;
    };

    virtual ~IState() = default;

    virtual void addListener (const std::string& id, Listener* listener) = 0;
    virtual void removeListener (const std::string& id, Listener* listener) = 0;
    /** The parameter's current unnormalised value; safe on any thread. */
    virtual float getValue (const std::string& id) const = 0;
};
} // namespace fenvox::reverb::core

#pragma once

namespace fenvox::reverb::core
{
/** One parameter seen through the state: its unnormalised value and its changes. */
class IParameter
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onValueChanged (float newValue) = 0;
    };

    virtual ~IParameter() = default;

    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
    virtual float getValue() const = 0;
};
} // namespace fenvox::reverb::core

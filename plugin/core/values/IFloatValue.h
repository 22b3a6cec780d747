#pragma once

namespace fenvox::reverb::core
{
/** An observable float. Every set notifies, also one that keeps the value. */
class IFloatValue
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onValueChanged (float newValue) = 0;
    };

    virtual ~IFloatValue() = default;

    virtual void set (float newValue) = 0;
    virtual float get() const = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

#pragma once

namespace fenvox::reverb::core
{
/** An observable flag. Listeners hear about changes only, on the thread that made them. */
class IBoolValue
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onValueChanged (bool newValue) = 0;
    };

    virtual ~IBoolValue() = default;

    virtual bool get() const = 0;
    virtual void set (bool newValue) = 0;
    virtual void toggle() = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

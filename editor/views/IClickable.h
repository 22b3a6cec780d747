#pragma once

namespace fenvox::reverb::core
{
/** Something that reports mouse presses and releases on itself. */
class IClickable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onMouseDown() = 0;
        virtual void onMouseUp() = 0;
    };

    virtual ~IClickable() = default;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

#pragma once

namespace fenvox::reverb::core
{
/** Something that reports the mouse entering and leaving it. */
class IMouseOverHandler
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onMouseEnter() = 0;
        virtual void onMouseExit() = 0;
    };

    virtual ~IMouseOverHandler() = default;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

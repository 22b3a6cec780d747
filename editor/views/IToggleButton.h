#pragma once

namespace fenvox::reverb::core
{
/** A button with an on/off state that reports clicks. */
class IToggleButton
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onClicked() = 0;
    };

    virtual ~IToggleButton() = default;
    virtual void setToggleState (bool on) = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

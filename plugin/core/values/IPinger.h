#pragma once

namespace fenvox::reverb::core
{
/** A periodic timer; its listeners are pinged on the message thread. */
class IPinger
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onPing() = 0;
    };

    virtual ~IPinger() = default;

    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

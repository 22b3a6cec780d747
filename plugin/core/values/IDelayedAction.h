#pragma once

namespace fenvox::reverb::core
{
/** An action that runs once, on the message thread, some time after start(). */
class IDelayedAction
{
public:
    virtual ~IDelayedAction() = default;

    /** Starts the delay, or starts it again when it is already running. */
    virtual void start() = 0;
};
} // namespace fenvox::reverb::core

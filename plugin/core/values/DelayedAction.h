#pragma once

#include "plugin/core/values/IDelayedAction.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace fenvox::reverb
{
/** A one-shot message-thread timer: start() (re)arms it, and when the delay has passed the timer
    stops and runs the action once. */
class DelayedAction final : public juce::Timer, public core::IDelayedAction
{
public:
    /** Throws std::bad_function_call for an empty action, so that the failure reaches the caller
        instead of escaping later from a timer callback into the host's message loop. */
    DelayedAction (std::function<void()> action, int delayMs);
    ~DelayedAction() override;

    void start() override;

    void timerCallback() override;

private:
    std::function<void()> action;
    int delayMs;
};
} // namespace fenvox::reverb

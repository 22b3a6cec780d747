/*
 * Runs a stored function once on a JUCE timer, re-armed by start().
 */
#include "plugin/core/values/DelayedAction.h"

#include <utility>

namespace fenvox::reverb
{
DelayedAction::DelayedAction (std::function<void()> actionToRun, int delay)
    : action (std::move (actionToRun)), delayMs (delay)
{
    if (! action)
        throw std::bad_function_call();
}

DelayedAction::~DelayedAction()
{
    // Ends callbacks while action still exists.
    stopTimer();
}

void DelayedAction::start()
{
    startTimer (delayMs);
}

void DelayedAction::timerCallback()
{
    // Stopping first lets the action call start() again and keep the new delay.
    stopTimer();
    action();
}
} // namespace fenvox::reverb

#pragma once

#include "plugin/core/values/IPinger.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_events/juce_events.h>

namespace fenvox::reverb
{
/** A periodic message-thread timer that runs from construction to destruction. A period below
    1 ms becomes 1 ms. Listeners are pinged most recently added first.

    Its owner registers listeners on the thread that builds it, while the timer already runs on the
    message thread, so the registry is guarded by a (recursive) lock; a listener may still add or
    remove listeners from inside its ping. The pinger never runs on the audio thread. */
class Pinger final : public core::IPinger, public juce::Timer
{
public:
    explicit Pinger (int periodMs);
    ~Pinger() override;

    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

    void timerCallback() override;

private:
    juce::CriticalSection lock;
    JuceListeners<Listener> listeners;
};
} // namespace fenvox::reverb

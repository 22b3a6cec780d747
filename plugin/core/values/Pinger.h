#pragma once

#include "plugin/core/values/IPinger.h"
#include "plugin/core/values/JuceListeners.h"

#include <juce_events/juce_events.h>

namespace fenvox::reverb
{
/** A periodic message-thread timer that runs from construction to destruction. A period below
    1 ms becomes 1 ms. Listeners are pinged most recently added first. */
class Pinger final : public core::IPinger, public juce::Timer
{
public:
    explicit Pinger (int periodMs);
    ~Pinger() override;

    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

    void timerCallback() override;

private:
    JuceListeners<Listener> listeners;
};
} // namespace fenvox::reverb

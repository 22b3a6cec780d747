#include "editor/RepaintFallback.h"

namespace fenvox::reverb
{
namespace
{
    // Checked every frame of a 60 Hz display, so that repaints keep about that rate; a display that
    // has reported no vertical blank for six such frames reports none.
    constexpr int checkIntervalMs = 16;
    constexpr juce::uint32 silenceMs = 100;
} // namespace

class RepaintFallback::Watch final : private juce::Timer
{
public:
    explicit Watch (juce::Component& component_)
        : component (component_), vBlanks (&component_, [this] { lastVBlank = juce::Time::getMillisecondCounter(); })
    {
        startTimer (checkIntervalMs);
    }

    ~Watch() override { stopTimer(); }

private:
    void timerCallback() override
    {
        if (juce::Time::getMillisecondCounter() - lastVBlank < silenceMs)
            return;
        if (auto* peer = component.getPeer())
            peer->performAnyPendingRepaintsNow();
    }

    juce::Component& component;
    juce::uint32 lastVBlank = juce::Time::getMillisecondCounter();
    juce::VBlankAttachment vBlanks;
};

RepaintFallback::RepaintFallback (juce::Component& component) : watch (std::make_unique<Watch> (component)) {}

RepaintFallback::~RepaintFallback() = default;
} // namespace fenvox::reverb

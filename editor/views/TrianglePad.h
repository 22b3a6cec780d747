#pragma once

#include "editor/views/ITrianglePad.h"
#include "editor/views/MessageThreadHandOver.h"
#include "plugin/core/values/JuceListeners.h"
#include "ui/widgets/TrianglePad.h"

#include <memory>

namespace fenvox::reverb
{
/** The triangle pad's cursor and drags. setPosition may be called on any thread: the cursor moves
    on the message thread only, to the position requested last, both coordinates together. A pad
    seen through two adapters (one per parameter) needs them made with makeSecondView: they share
    one hand-over, so that the last request through either wins, not whichever the timers apply last. */
class TrianglePad final : public core::ITrianglePad, private fenUI::TrianglePad::Listener
{
public:
    using Listener = core::ITrianglePad::Listener;

    explicit TrianglePad (fenUI::TrianglePad& pad);
    ~TrianglePad() override;

    /** Another adapter over the same pad, sharing this one's hand-over; it may outlive this one. */
    std::unique_ptr<TrianglePad> makeSecondView();

    void setPosition (float x, float y) override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    struct Position
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    using HandOver = MessageThreadHandOver<Position>;

    TrianglePad (fenUI::TrianglePad& pad, std::shared_ptr<HandOver> handOver);

    void padPositionChanged (const juce::Point<float>& normalised) override;
    void padDragStarted() override;
    void padDragEnded() override;

    JuceListeners<Listener> listeners;
    fenUI::TrianglePad& pad;
    std::shared_ptr<HandOver> requested;
};
} // namespace fenvox::reverb

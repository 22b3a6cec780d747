#pragma once

#include "editor/views/ITrianglePad.h"
#include "editor/views/MessageThreadHandOver.h"
#include "plugin/core/values/JuceListeners.h"
#include "ui/widgets/TrianglePad.h"

namespace fenvox::reverb
{
/** The triangle pad's cursor and drags. setPosition may be called on any thread: the cursor moves
    on the message thread only, to the position requested last, both coordinates together. */
class TrianglePad final : public core::ITrianglePad, private fenUI::TrianglePad::Listener
{
public:
    using Listener = core::ITrianglePad::Listener;

    explicit TrianglePad (fenUI::TrianglePad& pad);
    ~TrianglePad() override;

    void setPosition (float x, float y) override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    struct Position
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    void padPositionChanged (const juce::Point<float>& normalised) override;
    void padDragStarted() override;
    void padDragEnded() override;

    JuceListeners<Listener> listeners;
    MessageThreadHandOver<Position> requested;
    fenUI::TrianglePad& pad;
};
} // namespace fenvox::reverb

/*
 * Connects a pad widget with its listeners in both directions: positions go in through a hand-over
 * that can be shared, while moves and drags come back as listener calls. Each view registers with
 * the pad separately and keeps its own listeners.
 */
#include "editor/views/TrianglePad.h"

#include <utility>

namespace fenvox::reverb
{
// The callback captures the pad and not this adapter, because a second view may keep the hand-over
// alive after this one is gone. The pad must outlive them all.
TrianglePad::TrianglePad (fenUI::TrianglePad& pad_)
    : TrianglePad (pad_, std::make_shared<HandOver> ([&pad_] (Position p) {
                       pad_.setCursorPosition ({ p.x, p.y });
                   }))
{
}

TrianglePad::TrianglePad (fenUI::TrianglePad& pad_, std::shared_ptr<HandOver> handOver)
    : pad (pad_), requested (std::move (handOver))
{
    pad.addListener (this);
}

std::unique_ptr<TrianglePad> TrianglePad::makeSecondView()
{
    // Uses new because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<TrianglePad> (new TrianglePad (pad, requested));
}

TrianglePad::~TrianglePad()
{
    pad.removeListener (this);
}

void TrianglePad::setPosition (float x, float y)
{
    requested->request ({ x, y });
}

void TrianglePad::addListener (Listener* listener)
{
    listeners.add (listener);
}

void TrianglePad::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void TrianglePad::padPositionChanged (const juce::Point<float>& normalised)
{
    listeners.call ([&normalised] (Listener& l) { l.onPositionChanged (normalised.x, normalised.y); });
}

void TrianglePad::padDragStarted()
{
    listeners.call ([] (Listener& l) { l.onDragStarted(); });
}

void TrianglePad::padDragEnded()
{
    listeners.call ([] (Listener& l) { l.onDragEnded(); });
}
} // namespace fenvox::reverb

#include "editor/views/TrianglePad.h"

namespace fenvox::reverb
{
TrianglePad::TrianglePad (fenUI::TrianglePad& pad_)
    : requested ([this] (Position p) {
          pad.setCursorPosition ({ p.x, p.y });
      }),
      pad (pad_)
{
    pad.addListener (this);
}

TrianglePad::~TrianglePad()
{
    pad.removeListener (this);
}

void TrianglePad::setPosition (float x, float y)
{
    requested.request ({ x, y });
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

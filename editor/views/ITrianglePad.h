#pragma once

namespace fenvox::reverb::core
{
/** The triangle pad; coordinates are normalised to -1 ... 1 on both axes. */
class ITrianglePad
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onPositionChanged (float x, float y) = 0;
        virtual void onDragStarted() = 0;
        virtual void onDragEnded() = 0;
    };

    virtual ~ITrianglePad() = default;
    virtual void setPosition (float x, float y) = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

#pragma once

#include <utility>

namespace fenvox::reverb::core
{
/** A window whose size is held to an aspect ratio and limits, and that reports its size changes. */
class IConstrainedResizeComponent
{
public:
    /** Width and height in pixels. */
    using Size = std::pair<int, int>;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onResized (int width, int height) = 0;
    };

    virtual ~IConstrainedResizeComponent() = default;
    virtual void setFixedAspectRatio (float widthOverHeight) = 0;
    virtual void setSizeLimits (Size minimum, Size maximum) = 0;
    virtual void resize (Size size) = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

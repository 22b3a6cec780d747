#pragma once

#include <utility>

namespace fenvox::reverb::core
{
/** The usable size of the display that shows the editor, and its changes. */
class IScreenSizeChangeNotifier
{
public:
    /** Width and height in logical pixels. */
    using Size = std::pair<int, int>;

    /** Never deleted through this interface, so its destructor is not virtual (and not public). */
    class Listener
    {
    public:
        virtual void onScreenSizeChanged (int width, int height) = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~IScreenSizeChangeNotifier() = default;
    virtual Size getScreenSize() const = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

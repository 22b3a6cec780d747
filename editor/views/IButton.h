/*
 * Describes a click source without any JUCE type, so code that reacts to clicks can depend on this
 * interface alone.
 */
#pragma once

namespace fenvox::reverb::core
{
/** A button that reports clicks. */
class IButton
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onClicked() = 0;
    };

    virtual ~IButton() = default;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

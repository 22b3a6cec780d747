/*
 * Declares the interface through which a text is read, replaced and watched by listeners.
 */
#pragma once

#include <string>

namespace fenvox::reverb::core
{
/** An observable text. */
class IStringValue
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onValueChanged (const std::string& newValue) = 0;
    };

    virtual ~IStringValue() = default;

    // Returns a string of its own, which a later set() cannot change.
    virtual std::string get() const = 0;
    virtual void set (const std::string& newValue) = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

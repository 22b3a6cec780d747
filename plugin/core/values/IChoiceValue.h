#pragma once

#include <cstdint>

namespace fenvox::reverb::core
{
/** An observable choice among getCount() alternatives, typed by T (an index or an enumeration). */
template <typename T>
class IChoiceValue
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onValueChanged (T newValue) = 0;
    };

    virtual ~IChoiceValue() = default;

    virtual void set (T newValue) = 0;
    virtual T get() const = 0;
    virtual std::uint64_t getCount() const = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core

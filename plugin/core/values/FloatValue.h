#pragma once

#include "plugin/core/values/IFloatValue.h"
#include "plugin/core/values/JuceListeners.h"

namespace fenvox::reverb
{
/** A float kept in a float owned by someone else (which must outlive the value) or in its own
    storage. Every set notifies, most recently added listener first. */
class FloatValue final : public core::IFloatValue
{
public:
    /** Throws std::invalid_argument when storage is null. */
    explicit FloatValue (float* storage);
    explicit FloatValue (float initialValue);

    FloatValue (const FloatValue&) = delete;
    FloatValue& operator= (const FloatValue&) = delete;

    void set (float newValue) override;
    float get() const override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    float ownValue = 0.0f;
    float* value;
    JuceListeners<Listener> listeners;
};
} // namespace fenvox::reverb

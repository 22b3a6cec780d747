#pragma once

#include "plugin/core/values/EQTab.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/JuceListeners.h"

namespace fenvox::reverb
{
/** The selected equaliser tab, kept in an integer owned by someone else (which must outlive the
    value). Any integer is stored as it is; every set notifies, most recently added listener first. */
class EQTabChoiceValue final : public core::IChoiceValue<EQTab>
{
public:
    /** Throws std::invalid_argument when storage is null. */
    explicit EQTabChoiceValue (int* storage);

    EQTabChoiceValue (const EQTabChoiceValue&) = delete;
    EQTabChoiceValue& operator= (const EQTabChoiceValue&) = delete;

    void set (EQTab newValue) override;
    EQTab get() const override;
    std::uint64_t getCount() const override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    int* value;
    JuceListeners<Listener> listeners;
};
} // namespace fenvox::reverb

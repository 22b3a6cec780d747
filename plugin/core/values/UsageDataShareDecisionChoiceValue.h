#pragma once

#include "plugin/core/services/ISettingFile.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/OrderedListenerSet.h"
#include "plugin/core/values/UsageDataShareDecision.h"

namespace fenvox::reverb::core
{
/** The usage-data consent, kept only in the settings file (which must outlive the value): every
    get reads the file. Listeners are called in address order. */
class UsageDataShareDecisionChoiceValue final : public IChoiceValue<UsageDataShareDecision>
{
public:
    explicit UsageDataShareDecisionChoiceValue (ISettingFile& settingFile);

    UsageDataShareDecisionChoiceValue (const UsageDataShareDecisionChoiceValue&) = delete;
    UsageDataShareDecisionChoiceValue& operator= (const UsageDataShareDecisionChoiceValue&) = delete;

    /** share or doNotShare writes the file and notifies only when the write succeeded; undecided
        writes nothing and notifies. Any other value is not a decision and is ignored. */
    void set (UsageDataShareDecision newValue) override;
    UsageDataShareDecision get() const override;
    std::uint64_t getCount() const override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    ISettingFile& settingFile;
    OrderedListenerSet<Listener> listeners;
};
} // namespace fenvox::reverb::core

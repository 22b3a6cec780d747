/*
 * Translates between a three-way consent and a settings file that holds a yes/no value or nothing.
 * The file is the only state besides the listeners, so get() asks it afresh on every call.
 */
#include "plugin/core/values/UsageDataShareDecisionChoiceValue.h"

namespace fenvox::reverb::core
{
UsageDataShareDecisionChoiceValue::UsageDataShareDecisionChoiceValue (ISettingFile& file) : settingFile (file) {}

void UsageDataShareDecisionChoiceValue::set (UsageDataShareDecision newValue)
{
    switch (newValue)
    {
        case UsageDataShareDecision::share:
        case UsageDataShareDecision::doNotShare:
            // share is stored as true and doNotShare as false. After a failed write the listeners
            // hear nothing, since the decision was not recorded.
            if (! settingFile.write (newValue == UsageDataShareDecision::share))
                return;
            break;
        case UsageDataShareDecision::undecided: break;
        // An enumeration based on int can carry a number such as 7 that matches no case above.
        default:
            // Recording a consent nobody gave would be worse than dropping the call.
            return;
    }

    listeners.call ([newValue] (Listener& l) { l.onValueChanged (newValue); });
}

UsageDataShareDecision UsageDataShareDecisionChoiceValue::get() const
{
    // Must precede read(), whose yes/no result cannot express a missing answer.
    if (! settingFile.hasValue())
        return UsageDataShareDecision::undecided;
    return settingFile.read() ? UsageDataShareDecision::share : UsageDataShareDecision::doNotShare;
}

std::uint64_t UsageDataShareDecisionChoiceValue::getCount() const
{
    return 3;
}

void UsageDataShareDecisionChoiceValue::addListener (Listener* listener)
{
    listeners.add (listener);
}

void UsageDataShareDecisionChoiceValue::removeListener (Listener* listener)
{
    listeners.remove (listener);
}
} // namespace fenvox::reverb::core

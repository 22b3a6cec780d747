#pragma once

namespace fenvox::reverb::core
{
/** The user's usage-data consent as the settings file records it. */
enum class UsageDataShareDecision : int
{
    share = 0,
    doNotShare = 1,
    undecided = 2
};
} // namespace fenvox::reverb::core

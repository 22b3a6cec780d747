/*
 * Checks the settings file at each ping and sets the consent value to undecided when the file
 * holds no decision; a decision found in the file is not copied into the value here.
 */
#include "plugin/core/services/SettingSynchronizer.h"

#include <stdexcept>

namespace fenvox::reverb::core
{
SettingSynchronizer::SettingSynchronizer (std::unique_ptr<IPinger> ownedPinger, ISetting& setting)
    : pinger (std::move (ownedPinger)),
      usageDataShareDecision (setting.getUsageDataShareDecision()),
      settingFile (setting.getSettingFile())
{
    if (pinger == nullptr)
        throw std::invalid_argument ("SettingSynchronizer needs a pinger");
    pinger->addListener (this);
}

SettingSynchronizer::~SettingSynchronizer()
{
    // The pinger is a member and is destroyed after this body, so it still exists here.
    pinger->removeListener (this);
}

void SettingSynchronizer::onPing()
{
    if (! settingFile.hasValue())
        usageDataShareDecision.set (UsageDataShareDecision::undecided);
}
} // namespace fenvox::reverb::core

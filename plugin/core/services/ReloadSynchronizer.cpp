/*
 * Owns a choice value and passes each index it reports on to the engine manager, which is held by
 * reference and must outlive this object.
 */
#include "plugin/core/services/ReloadSynchronizer.h"

#include <stdexcept>
#include <utility>

namespace fenvox::reverb::core
{
ReloadSynchronizer::ReloadSynchronizer (std::unique_ptr<IChoiceValue<std::uint64_t>> choice, IEngineManager& manager)
    : reverbChoice (std::move (choice)), engineManager (manager)
{
    // Tests the member, since the parameter is already moved from. After a throw here the
    // destructor does not run, so it never meets a null choice.
    if (reverbChoice == nullptr)
        throw std::invalid_argument ("ReloadSynchronizer: no reverb choice");
    reverbChoice->addListener (this);
}

ReloadSynchronizer::~ReloadSynchronizer()
{
    reverbChoice->removeListener (this);
}

void ReloadSynchronizer::onValueChanged (std::uint64_t newIndex)
{
    engineManager.selectReverb (newIndex);
}
} // namespace fenvox::reverb::core

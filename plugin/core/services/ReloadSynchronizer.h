#pragma once

#include "plugin/core/parameters/IParameterSynchronizer.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/processor/IEngineManager.h"

#include <cstdint>
#include <memory>

namespace fenvox::reverb::core
{
/** Turns every change of the "reverb" choice into a reverb selection of the engine manager, on the
    thread that made the change. */
class ReloadSynchronizer final : public IParameterSynchronizer, public IChoiceValue<std::uint64_t>::Listener
{
public:
    ReloadSynchronizer (std::unique_ptr<IChoiceValue<std::uint64_t>> reverbChoice, IEngineManager& engineManager);
    ~ReloadSynchronizer() override;

    ReloadSynchronizer (const ReloadSynchronizer&) = delete;
    ReloadSynchronizer& operator= (const ReloadSynchronizer&) = delete;

    void onValueChanged (std::uint64_t newIndex) override;

private:
    std::unique_ptr<IChoiceValue<std::uint64_t>> reverbChoice;
    IEngineManager& engineManager;
};
} // namespace fenvox::reverb::core

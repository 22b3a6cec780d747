#pragma once

#include "plugin/core/parameters/IParameter.h"
#include "plugin/core/parameters/IParameterSynchronizer.h"
#include "plugin/core/parameters/IParameterUpdater.h"

#include <cstdint>
#include <memory>

namespace fenvox::reverb::core
{
/** Feeds one parameter's changes into an updater, starting with its current value. It listens
    before it reads that value, and the read is serialised with the pushes, so a change made while
    it starts is never lost behind the older value. */
class ParameterSynchronizer final : public IParameterSynchronizer, public IParameter::Listener
{
public:
    ParameterSynchronizer (std::unique_ptr<IParameter> parameter, std::uint64_t idHash, IParameterUpdater& updater);
    ~ParameterSynchronizer() override;

    void onValueChanged (float newValue) override;

private:
    std::unique_ptr<IParameter> parameter;
    std::uint64_t idHash;
    IParameterUpdater& updater;
};
} // namespace fenvox::reverb::core

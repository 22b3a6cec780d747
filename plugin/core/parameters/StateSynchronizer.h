#pragma once

#include "plugin/core/parameters/IParameterSpecSet.h"
#include "plugin/core/parameters/IParameterSynchronizer.h"
#include "plugin/core/parameters/IParameterUpdater.h"
#include "plugin/core/parameters/IState.h"

#include <memory>
#include <vector>

namespace fenvox::reverb::core
{
class IFactory;

/** One parameter synchronizer per spec, in spec order, all feeding the same updater. */
class StateSynchronizer final : public IParameterSynchronizer
{
public:
    StateSynchronizer (IState& state, const IParameterSpecSet& specs, IParameterUpdater& updater, IFactory& factory);

private:
    std::vector<std::unique_ptr<IParameterSynchronizer>> synchronizers;
};
} // namespace fenvox::reverb::core

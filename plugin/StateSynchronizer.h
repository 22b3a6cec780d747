#pragma once

#include "plugin/IParameterSpecSet.h"
#include "plugin/IParameterSynchronizer.h"
#include "plugin/IParameterUpdater.h"
#include "plugin/IState.h"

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

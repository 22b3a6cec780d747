#pragma once

#include "plugin/processor/IAnalyzerHolder.h"
#include "plugin/core/parameters/IParameterUpdater.h"
#include "plugin/engine/IProcessor.h"

namespace fenvox::reverb::core
{
/** One engine with its own queue of parameter changes. */
class IEngineHandler : public IParameterUpdater, public IAnalyzerHolder, public engine::IProcessor
{
};
} // namespace fenvox::reverb::core

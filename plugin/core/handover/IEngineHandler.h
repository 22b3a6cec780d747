#pragma once

#include "plugin/core/parameters/IParameterUpdater.h"
#include "plugin/engine/IProcessor.h"
#include "plugin/processor/IAnalyzerHolder.h"

namespace fenvox::reverb::core
{
/** One engine with its own queue of parameter changes. */
class IEngineHandler : public IParameterUpdater, public IAnalyzerHolder, public engine::IProcessor
{
};
} // namespace fenvox::reverb::core

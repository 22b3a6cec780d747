#pragma once

#include "plugin/IAnalyzerHolder.h"
#include "plugin/IParameterUpdater.h"
#include "plugin/engine/IProcessor.h"

namespace fenvox::reverb::core
{
/** One engine with its own queue of parameter changes. */
class IEngineHandler : public IParameterUpdater, public IAnalyzerHolder, public engine::IProcessor
{
};
} // namespace fenvox::reverb::core

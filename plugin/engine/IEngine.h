#pragma once

#include "plugin/engine/IAnalyzer.h"
#include "plugin/engine/IManipulator.h"
#include "plugin/engine/IProcessor.h"

namespace fenvox::reverb::engine
{
/** A complete reverb engine: analyzer, parameter setters and processor in one object. */
class IEngine : public IAnalyzer, public IManipulator, public IProcessor
{
};
} // namespace fenvox::reverb::engine

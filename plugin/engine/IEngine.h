#pragma once

#include "plugin/engine/IAnalyzer.h"
#include "plugin/engine/IManipulator.h"
#include "plugin/engine/IProcessor.h"

namespace fenvox::reverb::engine
{
/** A complete reverb engine: analyzer, parameter setters and processor in one object. */
class IEngine : public IAnalyzer, public IManipulator, public IProcessor
{
public:
    /** Called on the building thread once the first parameter values are set: later changes are
        applied as while playing, whichever thread makes them. */
    virtual void finishSetUp() = 0;
};
} // namespace fenvox::reverb::engine

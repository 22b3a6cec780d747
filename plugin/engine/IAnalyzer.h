#pragma once

#include "plugin/engine/Level.h"

#include <utility>

namespace fenvox::reverb::engine
{
/** Read-only view of an engine for the editor: meter levels and the reverb time.
    Every method may be called from any thread. */
class IAnalyzer
{
public:
    virtual ~IAnalyzer() = default;

    /** Input levels of the last processed block, left then right. */
    virtual std::pair<Level, Level> getInputLevels() const = 0;
    /** Output levels of the last processed block, left then right. */
    virtual std::pair<Level, Level> getOutputLevels() const = 0;
    /** The reverb time at the current decay, in seconds. */
    virtual float getRt60() const = 0;
    /** How long the reverb rings on after its input ends, in seconds: the longest of the early
        responses and the late ones behind their onset delay. The pre-delay is not included. */
    virtual double getTailLengthSeconds() const = 0;
};
} // namespace fenvox::reverb::engine

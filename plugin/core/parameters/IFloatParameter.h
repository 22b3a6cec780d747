#pragma once

#include "plugin/core/values/IFloatValue.h"

namespace fenvox::reverb::core
{
/** A float value bound to one plug-in parameter, with the host's change gestures. */
class IFloatParameter : public IFloatValue
{
public:
    virtual void beginGesture() = 0;
    virtual void endGesture() = 0;
    /** True between beginGesture and endGesture: the user is dragging this parameter. */
    virtual bool isInGesture() const = 0;
};
} // namespace fenvox::reverb::core

/*
 * Restyles existing widgets from type-erased parameter sets, holding no state between calls.
 */
#pragma once

#include "ui/IParameterSetUpdater.h"

namespace fenvox::fenUI
{
class ParameterSetUpdater final : public IParameterSetUpdater
{
public:
    void apply (const boost::any& parameterSet, juce::Component& widget) override;
};
} // namespace fenvox::fenUI

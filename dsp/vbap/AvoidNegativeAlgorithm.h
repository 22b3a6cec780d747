#pragma once

#include "dsp/vbap/Algorithm.h"

#include <memory>

namespace fenvox::kdsp
{
class IFactory;
}

namespace fenvox::kdsp::vbap
{
/** The inner algorithm's gains, or none at all when any of them is below -0.01: a direction the
    setup cannot reach without a clearly negative gain is not panned. */
class AvoidNegativeAlgorithm final : public IAlgorithm
{
public:
    /** The inner algorithm comes from factory.createAlgorithm (setup), whose exceptions pass on. */
    AvoidNegativeAlgorithm (const LoudspeakerSetup& setup, const IFactory& factory);

    std::vector<VbapGain> calculateGains (const Direction& direction) const override;

private:
    std::unique_ptr<IAlgorithm> inner;
};
} // namespace fenvox::kdsp::vbap

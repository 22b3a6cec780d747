/*
 * Passes an inner algorithm's gains on only when the setup reaches the direction without a clearly
 * negative one.
 */
#include "dsp/vbap/AvoidNegativeAlgorithm.h"

#include "dsp/IFactory.h"

#include <algorithm>

namespace fenvox::kdsp::vbap
{
AvoidNegativeAlgorithm::AvoidNegativeAlgorithm (const LoudspeakerSetup& setup, const IFactory& factory)
    : inner (factory.createAlgorithm (setup))
{
}

std::vector<VbapGain> AvoidNegativeAlgorithm::calculateGains (const Direction& direction) const
{
    std::vector<VbapGain> gains = inner->calculateGains (direction);
    // Slight negatives such as -0.005 pass unchanged; one gain of -0.02 empties the whole list.
    if (std::any_of (gains.begin(), gains.end(), [] (const VbapGain& g) { return g.gain < -0.01f; }))
        gains.clear();
    return gains;
}
} // namespace fenvox::kdsp::vbap

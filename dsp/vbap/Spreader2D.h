#pragma once

#include "dsp/vbap/Algorithm.h"
#include "dsp/vbap/GainAccumulator.h"
#include "dsp/vbap/ISpreader.h"

#include <memory>

namespace fenvox::kdsp
{
class IFactory;
}

namespace fenvox::kdsp::vbap
{
/** Pans six horizontal directions at +-spread/4, +-spread/2 and +-spread around the source's
    azimuth; the source's elevation is not used. */
class Spreader2D final : public ISpreader
{
public:
    /** Takes the factory's avoid-negative algorithm for the setup and its gain accumulator. */
    Spreader2D (const LoudspeakerSetup& setup, const IFactory& factory);

    void spread (const Direction& direction, float spreadDegrees, std::vector<float>& gains) const override;

private:
    std::unique_ptr<IAlgorithm> algorithm;
    std::unique_ptr<IGainAccumulator> accumulator;
};
} // namespace fenvox::kdsp::vbap

#pragma once

#include "dsp/vbap/Algorithm.h"
#include "dsp/vbap/GainAccumulator.h"
#include "dsp/vbap/ISpreader.h"

#include <array>
#include <memory>

namespace fenvox::kdsp
{
class IFactory;
}

namespace fenvox::kdsp::vbap
{
/** Pans sixteen directions, each at the spread angle from the source toward one of sixteen
    references spaced around it. */
class Spreader3D final : public ISpreader
{
public:
    /** Takes the factory's avoid-negative algorithm for the setup and its gain accumulator. */
    Spreader3D (const LoudspeakerSetup& setup, const IFactory& factory);

    void spread (const Direction& direction, float spreadDegrees, std::vector<float>& gains) const override;

    /** The sixteen references for source and spread: the point at the spread angle toward +y,
        the tangent toward it turned in quarter turns about the source, the midpoints between
        neighbouring tangents, and points between the source and the tangents. */
    static std::array<Direction, 16> references (const Direction& source, float spreadDegrees) noexcept;

private:
    std::unique_ptr<IAlgorithm> algorithm;
    std::unique_ptr<IGainAccumulator> accumulator;
};
} // namespace fenvox::kdsp::vbap

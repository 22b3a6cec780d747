#pragma once

#include "dsp/hoa/IFormat.h"

#include <cstdint>
#include <vector>

namespace fenvox::kdsp::hoa
{
/** ACN channel order with SN3D normalisation. */
class SN3DFormat final : public IFormat
{
public:
    /** channelCount is 4, 9 or 16; any other count throws std::invalid_argument. */
    explicit SN3DFormat (std::uint64_t channelCount);

    const std::vector<float>& encode (Direction direction) override;

private:
    std::uint64_t channelCount;
    std::vector<float> coefficients;
};
} // namespace fenvox::kdsp::hoa

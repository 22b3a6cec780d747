#pragma once

#include "dsp/hoa/IFormat.h"

#include <cstdint>
#include <vector>

namespace fenvox::kdsp::hoa
{
/** Furse-Malham channel order and weighting (W X Y Z, R S T U V, K L M N O P Q). */
class FuMaFormat final : public IFormat
{
public:
    /** channelCount is 4, 9 or 16; any other count throws std::invalid_argument. */
    explicit FuMaFormat (std::uint64_t channelCount);

    const std::vector<float>& encode (Direction direction) override;

private:
    std::uint64_t channelCount;
    std::vector<float> coefficients;
};
} // namespace fenvox::kdsp::hoa

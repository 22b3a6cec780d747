#pragma once

#include <vector>

namespace fenvox::kdsp::hoa
{
/** A source direction in degrees. */
struct Direction
{
    float azimuth = 0.0f;
    float elevation = 0.0f;
};

/** Turns a direction into the gains of a first-, second- or third-order ambisonic signal. */
class IFormat
{
public:
    virtual ~IFormat() = default;

    /** The coefficients for the direction; the vector stays valid and is overwritten by the next
        encode. Allocates nothing. */
    virtual const std::vector<float>& encode (Direction direction) = 0;
};
} // namespace fenvox::kdsp::hoa

#pragma once

namespace fenvox::reverb::core
{
/** Something that can be moved by a signed number of pixels along the direction it was made for. */
class IMovable
{
public:
    virtual ~IMovable() = default;
    virtual void moveBy (int pixels) = 0;
};
} // namespace fenvox::reverb::core

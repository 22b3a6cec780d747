#pragma once

namespace fenvox::reverb::core
{
/** Something that can be shown and hidden. */
class IShowable
{
public:
    virtual ~IShowable() = default;
    virtual void setVisible (bool visible) = 0;
};
} // namespace fenvox::reverb::core

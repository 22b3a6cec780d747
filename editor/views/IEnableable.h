#pragma once

namespace fenvox::reverb::core
{
/** Something that can be enabled and disabled. */
class IEnableable
{
public:
    virtual ~IEnableable() = default;
    virtual void setEnabled (bool enabled) = 0;
};
} // namespace fenvox::reverb::core

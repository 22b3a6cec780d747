#pragma once

namespace fenvox::reverb::core
{
/** Something drawn at a UI scale (1 is the designed size). */
class IScaleComponent
{
public:
    virtual ~IScaleComponent() = default;
    virtual void setScale (float scale) = 0;
};
} // namespace fenvox::reverb::core
